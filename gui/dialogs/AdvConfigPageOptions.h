#pragma once
// The option page of every option of a configuration set that is not on
// the QC page (processing switches, levels, message, plot, directories,
// transmission).

#include "dialogs/AdvConfigPage.h"

class AdvConfigPageOptions : public AdvConfigPage {
    Q_OBJECT
public:
    AdvConfigPageOptions();
    ~AdvConfigPageOptions() override;

protected:
    bool shows(const std::string& name) const override;
};
