#pragma once
// The option page of the quality-control options of a configuration set:
// the smoothing and QC windows, the dynamic corrections, the buddy,
// deviation and outlier limits, the offsets and the wind satellite and
// vertical-velocity limits.

#include "dialogs/AdvConfigPage.h"

class AdvConfigPageQC : public AdvConfigPage {
    Q_OBJECT
public:
    AdvConfigPageQC();
    ~AdvConfigPageQC() override;

    // True for the options this page shows.
    static bool isQCOption(const std::string& name);

protected:
    bool shows(const std::string& name) const override;
};
