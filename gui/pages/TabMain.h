#pragma once
// The "Main" tab page of a sounding window: the launch values the sounding
// file reported, one override edit per value (plus the end of the drop and
// the surface values of a dropsonde), the three height-integration choices
// and the RECOMPUTE button that applies the overrides and reprocesses the
// sounding. The overrides are run-time options of the document's
// configuration set and never reach the configuration file.
//
// What the rows and the check boxes mean and do, which of them an ascent
// leaves unused and which rows show the processing's results are decided in
// OverrideRows; the page shows them and forwards what the operator types
// and clicks.

#include "pages/OverrideRows.h"

#include <QWidget>

#include <string>
#include <vector>

class CLoftaEdDoc;
class ColorEdit;
class ColorStatic;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TabMain : public QWidget {
    Q_OBJECT
public:
    // The rows of the page, in the order shown (TabMain::LaunchPressure, ...).
    using Row = OverrideRows::Row;
    using enum OverrideRows::Row;

    TabMain();
    ~TabMain() override;

    void setDocument(CLoftaEdDoc* doc) { doc_ = doc; }
    CLoftaEdDoc* document() const { return doc_; }

    // Builds the controls under parent and fills the page once. True.
    bool create(QWidget* parent);

    // RECOMPUTE: applies the overrides, reprocesses the sounding and shows
    // the new height-integration and surface results. An override edit whose
    // text is not wholly one number in the range of its quantity is refused
    // first (a message names each such field and its range; nothing is
    // applied or reprocessed). An override that did not reach the sounding
    // is said afterwards. Recomputing codes the message again: when it holds
    // hand edits, the operator is asked first (CLoftaEdDoc::mayDropHandEdits)
    // and No or Cancel changes nothing. True when the sounding was
    // reprocessed.
    bool onRecompute();
    // Why the text of a row's override edit cannot be taken, naming the
    // field and its range; empty when it is blank or a number in range.
    std::string overrideError(int row) const;
    // The overrides given that the last processing could not apply (a
    // launch value the sounding has no launch point for, a launch wind
    // speed without a direction or the reverse, QC switched off), each with
    // its reason; empty when all took effect.
    std::vector<std::string> ineffectiveOverrides() const;
    // Empties the override edit of the row whose Clear button was pressed
    // last; the option changes only at the next RECOMPUTE.
    void onClear();
    // Stores the three check boxes in their options (0 or 1); a box whose
    // option does not take the value shows the option's value again.
    void onCheckBox();
    // Reads the three check boxes from their options.
    void loadCheckBoxes();
    // Launch date and time of the launch header, "%H:%M:%S    %d-%b-%Y" (UTC).
    std::string launchTimeText() const;

    // Blank text removes the option; otherwise the leading number of the
    // text (0 when there is none) defines it as a non-persistent numeric
    // option with value, default, minimum and maximum all equal.
    void applyOverride(const std::string& optionName, const std::string& text);
    void applyOverrides();

    // The option a row's override edit feeds.
    static const char* overrideOption(int row);

    // Controls (for the view and the tests); null before create.
    ColorStatic* titleLabel() const { return title_; }
    ColorStatic* launchTimeLabel() const { return launchTime_; }
    // Beside the surface pressure override: the surface pressure coded and
    // why, when it is not the override (OverrideRows::surfaceNote).
    QLabel* surfaceNoteLabel() const { return surfaceNote_; }
    QLineEdit* reportedField(int row) const;
    QLineEdit* overrideEdit(int row) const;
    QPushButton* clearButton(int row) const;
    QLineEdit* upwardField() const { return upward_; }
    QLineEdit* downwardField() const { return downward_; }
    QCheckBox* hitSurfaceBox() const { return boxes_[OverrideRows::HitSurfaceBox]; }
    QCheckBox* heightsMissingBox() const { return boxes_[OverrideRows::HeightsMissingBox]; }
    QCheckBox* surfaceAltitudeUnknownBox() const
    {
        return boxes_[OverrideRows::SurfaceAltitudeUnknownBox];
    }
    QPushButton* recomputeButton() const { return recompute_; }

private:
    void buildControls();
    void initialise();
    void showResults();
    void writeCheckBoxes();
    void readCheckBoxes();
    // Tells the errors of every override edit in one message, through the
    // document's prompts; true when there was any (the first such edit then
    // has the focus).
    bool reportOverrideErrors();
    // The texts of the override edits, by row.
    OverrideRows::Texts overrideTexts() const;

    CLoftaEdDoc* doc_ = nullptr;
    int lastClearRow_ = -1;
    // The values of the check boxes.
    OverrideRows::HeightChoices choices_;

    ColorStatic* title_ = nullptr;
    ColorStatic* launchTime_ = nullptr;
    QLabel* surfaceNote_ = nullptr;
    // The controls of one row: its reported value, its override edit and
    // its Clear button.
    struct RowControls {
        QLineEdit* reported = nullptr;
        QLineEdit* edit = nullptr;
        QPushButton* clear = nullptr;
    };
    RowControls rows_[RowCount];
    QLineEdit* upward_ = nullptr;
    QLineEdit* downward_ = nullptr;
    // The height-integration check boxes, by OverrideRows::Box.
    QCheckBox* boxes_[OverrideRows::BoxCount] = {};
    QPushButton* recompute_ = nullptr;
};
