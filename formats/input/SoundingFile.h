#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "input/InputFileType.h"
#include "sounding/RawSounding.h"

struct InputKind;
class PrefixedInputBuffer;
class SoundingReader;

// The front object through which one sounding file is read: it reads the
// first line of the stream, detects the file kind from it, creates the
// matching reader (which reads the rest of the stream) and owns it.
//
// A file with the CLASS header layout is a CLASS file whatever its texts
// say. Otherwise the keywords of the input kinds decide, found anywhere in
// the lower-cased first line and tried in the order of their table
// (InputKinds, which also gives each kind's file type, system kind and
// reader); CLASS when there is none. No reader (type 0, system kind 5):
// stream not good, empty file or first line, or a first line with a NUL
// byte.
// The stream is not owned and must outlive the object. It is read once,
// from its current position on, and never positioned: a pipe or a terminal
// reads as a file does.
//
// A file whose first line holds a carriage return inside it (lines that end
// in a carriage return alone) is refused with that reason.
//
// Units of columns and launch values as in SoundingReader.h; -999 missing.
class SoundingFile : public RawSounding {
public:
    // The file types (InputFileType), named here as SoundingFile::TYPE_CSV.
    using FileType = InputFileType::Code;
    using enum InputFileType::Code;

    SoundingFile(const std::string& fileName, std::istream& input);
    ~SoundingFile() override;
    // A SoundingFile on the name and stream (the SoundingOpener of the file
    // formats).
    static std::unique_ptr<RawSounding> open(const std::string& fileName, std::istream& input);

    SoundingFile(const SoundingFile&) = delete;
    SoundingFile& operator=(const SoundingFile&) = delete;

    // The own valid flag and, when set, the reader's.
    bool isValid() const override;
    // The kind of file: a file with the CLASS layout (hasClassLayout) is a
    // CLASS file; otherwise the first keyword of line 1, in the order of the
    // table of input kinds (InputKinds::detect), decides; a line 1 without
    // keyword is tried as CLASS. An empty file, an empty line 1 or a NUL
    // byte in it (not a text file) give no reader and an error text.
    void detectType();
    // True when line 1 starts with "Data Type:", line 5 with "GMT Launch
    // Time" and line 13 holds the CLASS column headings (Time Press Temp
    // Dewpt RH Uwind Vwind Wspd Dir dZ). The lines read ahead are kept and
    // handed to the reader before the rest of the stream (any stream, also
    // one that cannot be positioned).
    bool hasClassLayout(const std::string& firstLine);
    int fileType() const;
    int systemKind() const override;
    SoundingCapabilities capabilities() const override;
    // The file name after its last "/" or "\", a blank and the reader's
    // sounding description.
    std::string title() const override;
    const std::string& fileName() const { return fileName_; }
    // The reader, null when none was created.
    const SoundingReader* reader() const { return reader_; }

    int recordCount() const override;
    bool isAscending() const override;

    // Frees the reader's columns once the series are made from them (they
    // read back empty afterwards; everything else stays).
    void releaseColumns() override;
    std::vector<std::string> readerNotes() const override;

    const std::vector<double>& timeColumn() const override;
    const std::vector<double>& presColumn() const override;
    const std::vector<double>& tdryColumn() const override;
    const std::vector<double>& rhColumn() const override;
    const std::vector<double>& rh1Column() const override;
    const std::vector<double>& rh2Column() const override;
    const std::vector<double>& wdirColumn() const override;
    const std::vector<double>& wspdColumn() const override;
    const std::vector<double>& dzColumn() const override;
    const std::vector<double>& lonColumn() const override;
    const std::vector<double>& latColumn() const override;
    const std::vector<double>& altColumn() const override;
    const std::vector<double>& gpsAltColumn() const override;
    const std::vector<double>& satsColumn() const override;
    const std::vector<double>& flagColumn() const override;

    double launchPres() const override;
    double launchTdry() const override;
    double launchRh() const override;
    double launchWspd() const override;
    double launchWdir() const override;
    double launchLat() const override;
    double launchLon() const override;
    double launchAlt() const override;
    double launchGpsAlt() const override;

    int launchYear() const override;
    int launchMonth() const override;
    int launchDay() const override;
    // hour * 10000 + minute * 100 + second
    int launchTimeOfDay() const override;

    std::string equipmentType() const override;
    std::string sondeType() const override;
    std::string trackingType() const override;
    std::string radiationCorrection() const override;
    std::string platformType() const override;
    std::string sondeId() const override;
    std::string missionId() const override;
    std::string sondeModel() const override;
    std::string comments() const override;
    std::string projectId() const override;
    std::string operatorName() const override;
    std::string dataType() const override;
    double ptuWindTimeDiff() const override;  // s
    // Without a reader: empty, or the reason a too long first line was
    // refused. A reader that refused the file: its reason, and when the kind
    // was guessed (line 1 names no keyword, or several) a line of what the
    // file was read as and why ("Read as a CLASS file: its first line names
    // none of " and the table's keywords in their order).
    std::string errorText() const override;
    // "read as a CSV file: its first line names csv and pirl, and csv comes
    // first in " and the table's keywords in their order; empty without a
    // reader and for a kind that line 1 names alone or the CLASS layout
    // shows.
    std::string readAsText() const;
    std::string launchObsSource() const override;
    std::string launchObsTime() const override;

private:
    bool valid_;
    std::string fileName_;
    const InputKind* kind_;   // the detected kind's row; that of no reader before
    std::istream* input_;
    std::string ahead_;   // lines read ahead by hasClassLayout, not yet read
    std::unique_ptr<PrefixedInputBuffer> replayBuffer_;   // ahead_, then input_
    std::unique_ptr<std::istream> replay_;                // over replayBuffer_
    SoundingReader* reader_ = nullptr;
    std::string errorText_;   // used only when there is no reader
    std::string readAs_;      // why the file was read as its kind, when guessed
};
