#include "input/SoundingFile.h"

#include "input/InputKinds.h"
#include "input/PrefixedInputBuffer.h"
#include "input/SoundingReader.h"

namespace {

// The type is told by the first 198 characters of the first line.
const std::string::size_type DETECT_LENGTH = 198;

const std::vector<double>& emptyColumn()
{
    static const std::vector<double> empty;
    return empty;
}

// The keywords of the table of input kinds in the order they are tried,
// as a message names them: "csv, vorne, ...".
std::string keywordList()
{
    std::string list;
    for (const InputKind& k : InputKinds::keyed())
        list += (list.empty() ? "" : ", ") + std::string(k.keyword);
    return list;
}

} // namespace

SoundingFile::SoundingFile(const std::string& fileName, std::istream& input)
    : valid_(input.good()), fileName_(fileName), kind_(&InputKinds::none()), input_(&input)
{
    if (valid_)
        detectType();
}

std::unique_ptr<RawSounding> SoundingFile::open(const std::string& fileName, std::istream& input)
{
    return std::make_unique<SoundingFile>(fileName, input);
}

SoundingFile::~SoundingFile()
{
    delete reader_;
}

void SoundingFile::detectType()
{
    kind_ = &InputKinds::none();
    delete reader_;
    reader_ = nullptr;

    std::string raw;
    const std::size_t maxLength = SoundingReader::limits().maxLineLength;
    const SoundingReader::LineResult first =
        SoundingReader::readBoundedLine(*input_, raw, maxLength);
    // Lines that end in a carriage return alone (no line feed) are not
    // line ends here: the whole file, or its first line, reads as one line.
    // (Carriage returns at the end of the line, as of CR LF line ends, are
    // no sign of it.)
    const std::string::size_type cr = raw.find('\r');
    const bool innerReturn =
        cr != std::string::npos && raw.find_first_not_of('\r', cr) != std::string::npos;
    if (first == SoundingReader::LINE_TOO_LONG) {
        valid_ = false;
        errorText_ = "Line 1 is longer than " + std::to_string(maxLength) + " characters";
        if (innerReturn)
            errorText_ += ": its lines end in a carriage return alone, which is no line end";
        errorText_ += "; file refused.\n";
        return;
    }
    if (first == SoundingReader::LINE_READ && innerReturn) {
        valid_ = false;
        errorText_ = input_->eof()
            ? "The file is one line of " + std::to_string(raw.size()) +
                  " characters with no line ends: its lines end in a carriage return "
                  "alone, which is no line end; file refused.\n"
            : "Line 1 holds a carriage return inside it: lines that end in a carriage return "
              "alone are no lines; file refused.\n";
        return;
    }
    // A file without a single line end is no sounding of any kind (each
    // has header lines and data lines): its line ends were lost, whatever
    // the reader would miss in the one line.
    if (first == SoundingReader::LINE_READ && input_->eof() && !raw.empty()) {
        valid_ = false;
        errorText_ = "The file is one line of " + std::to_string(raw.size()) +
                     (raw.size() == 1 ? " character" : " characters") +
                     " with no line ends; file refused.\n";
        return;
    }
    if (first == SoundingReader::NO_LINE) {
        valid_ = false;
        // A read error (a directory, say) is no empty file.
        errorText_ = input_->bad() ? "The file cannot be read.\n" : "The file is empty.\n";
        return;
    }
    if (raw.empty()) {
        valid_ = false;
        errorText_ = "Line 1 is empty: not a sounding file.\n";
        return;
    }
    // Text files hold no NUL byte; one here is a binary or UTF-16 file.
    if (raw.find('\0') != std::string::npos) {
        valid_ = false;
        errorText_ = "Line 1 holds a NUL byte: not a text file; file refused.\n";
        return;
    }
    std::string line = SoundingReader::cleanLine(raw);

    std::string lower = line.substr(0, DETECT_LENGTH);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');

    // The CLASS layout is told by its fixed header lines, whatever its
    // free texts (the data type on line 1 among them) say; otherwise the
    // keywords decide, in the order of the table. Only a kind that was
    // guessed (no keyword, or more than one) is told with a refusal.
    readAs_.clear();
    if (hasClassLayout(line)) {
        kind_ = &InputKinds::fallback();
    } else {
        kind_ = &InputKinds::detect(lower);
        std::vector<const char*> found;
        for (const InputKind& k : InputKinds::keyed())
            if (lower.find(k.keyword) != std::string::npos) found.push_back(k.keyword);
        if (found.empty()) {
            readAs_ = "its first line names none of " + keywordList();
        } else if (found.size() > 1) {
            std::string names;
            for (std::size_t i = 0; i < found.size(); ++i) {
                const char* const before = i == 0 ? "" : i + 1 == found.size() ? " and " : ", ";
                names += std::string(before) + found[i];
            }
            readAs_ = "its first line names " + names + ", and " + found[0] +
                      " comes first in " + keywordList();
        }
    }

    // The lines read ahead are read again by the reader, from a stream that
    // gives them first and then the rest of the input.
    std::istream* in = input_;
    if (!ahead_.empty()) {
        replayBuffer_ = std::make_unique<PrefixedInputBuffer>(std::move(ahead_), input_->rdbuf());
        replay_ = std::make_unique<std::istream>(replayBuffer_.get());
        in = replay_.get();
    }
    reader_ = kind_->createReader(*in, line);
    valid_ = reader_->isValid();
}

bool SoundingFile::hasClassLayout(const std::string& firstLine)
{
    // Line 1 "Data Type:", line 5 "GMT Launch Time" and on line 13 the
    // column headings in the CLASS order.
    if (firstLine.compare(0, 10, "Data Type:") != 0)
        return false;
    // Lines 2 to 13 as they stand, line ends included, taken straight from
    // the stream's buffer (no positioning: a pipe can be read ahead too);
    // the reader reads them again (detectType). At most 12 lines of the
    // line length bound.
    std::streambuf* buffer = input_->rdbuf();
    const std::size_t maxLength = SoundingReader::limits().maxLineLength;
    const std::size_t maxAhead = 12 * (maxLength + 2);
    std::vector<std::string> lines;
    std::string current;
    ahead_.clear();
    while (buffer && lines.size() < 12 && ahead_.size() < maxAhead) {
        const std::streambuf::int_type c = buffer->sbumpc();
        if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof()))
            break;
        const char ch = std::streambuf::traits_type::to_char_type(c);
        ahead_ += ch;
        if (ch == '\n') {
            lines.push_back(SoundingReader::cleanLine(current));
            current.clear();
        } else {
            current += ch;
        }
    }
    if (lines.size() < 12 || lines[3].compare(0, 15, "GMT Launch Time") != 0)
        return false;
    static const char* const headings[] = {"Time", "Press", "Temp", "Dewpt", "RH",
                                           "Uwind", "Vwind", "Wspd", "Dir", "dZ"};
    std::vector<std::string> w = SoundingReader::words(lines[11], 10);
    for (int i = 0; i < 10; ++i)
        if (w[i] != headings[i])
            return false;
    return true;
}

bool SoundingFile::isValid() const
{
    return valid_ && reader_ && reader_->isValid();
}

int SoundingFile::fileType() const { return kind_->fileType; }

int SoundingFile::systemKind() const { return kind_->systemKind; }

SoundingCapabilities SoundingFile::capabilities() const { return kind_->capabilities; }

std::string SoundingFile::title() const
{
    std::string::size_type cut = fileName_.find_last_of("/\\");
    std::string name = cut == std::string::npos ? fileName_ : fileName_.substr(cut + 1);
    return name + " " + (reader_ ? reader_->description() : std::string());
}

std::vector<std::string> SoundingFile::readerNotes() const
{
    return reader_ ? reader_->notes() : std::vector<std::string>();
}

void SoundingFile::releaseColumns()
{
    if (reader_)
        reader_->releaseColumns();
}

int SoundingFile::recordCount() const { return reader_ ? reader_->recordCount() : 0; }
bool SoundingFile::isAscending() const { return reader_ ? reader_->isAscending() : true; }

#define TRESK_COLUMN(name) \
    const std::vector<double>& SoundingFile::name() const \
    { return reader_ ? reader_->name() : emptyColumn(); }

TRESK_COLUMN(timeColumn)
TRESK_COLUMN(presColumn)
TRESK_COLUMN(tdryColumn)
TRESK_COLUMN(rhColumn)
TRESK_COLUMN(rh1Column)
TRESK_COLUMN(rh2Column)
TRESK_COLUMN(wdirColumn)
TRESK_COLUMN(wspdColumn)
TRESK_COLUMN(dzColumn)
TRESK_COLUMN(lonColumn)
TRESK_COLUMN(latColumn)
TRESK_COLUMN(altColumn)
TRESK_COLUMN(gpsAltColumn)
TRESK_COLUMN(satsColumn)
TRESK_COLUMN(flagColumn)
#undef TRESK_COLUMN

#define TRESK_VALUE(type, name, fallback) \
    type SoundingFile::name() const { return reader_ ? reader_->name() : (fallback); }

TRESK_VALUE(double, launchPres, kMissingValue)
TRESK_VALUE(double, launchTdry, kMissingValue)
TRESK_VALUE(double, launchRh, kMissingValue)
TRESK_VALUE(double, launchWspd, kMissingValue)
TRESK_VALUE(double, launchWdir, kMissingValue)
TRESK_VALUE(double, launchLat, kMissingValue)
TRESK_VALUE(double, launchLon, kMissingValue)
TRESK_VALUE(double, launchAlt, kMissingValue)
TRESK_VALUE(double, launchGpsAlt, kMissingValue)
TRESK_VALUE(int, launchYear, kMissingInteger)
TRESK_VALUE(int, launchMonth, kMissingInteger)
TRESK_VALUE(int, launchDay, kMissingInteger)
TRESK_VALUE(std::string, equipmentType, std::string())
TRESK_VALUE(std::string, sondeType, std::string())
TRESK_VALUE(std::string, trackingType, std::string())
TRESK_VALUE(std::string, radiationCorrection, std::string())
TRESK_VALUE(std::string, platformType, std::string())
TRESK_VALUE(std::string, sondeId, std::string())
TRESK_VALUE(std::string, missionId, std::string())
TRESK_VALUE(std::string, sondeModel, std::string())
TRESK_VALUE(std::string, comments, std::string())
TRESK_VALUE(std::string, projectId, std::string())
TRESK_VALUE(std::string, operatorName, std::string())
TRESK_VALUE(std::string, dataType, std::string())
TRESK_VALUE(double, ptuWindTimeDiff, 0.0)
TRESK_VALUE(std::string, launchObsSource, std::string())
TRESK_VALUE(std::string, launchObsTime, std::string())
#undef TRESK_VALUE

int SoundingFile::launchTimeOfDay() const
{
    if (!reader_)
        return 0;
    // In long arithmetic: unset fields are -999.
    long v = (long)reader_->launchHour() * 10000L + (long)reader_->launchMinute() * 100L +
             (long)reader_->launchSecond();
    return (int)v;
}

std::string SoundingFile::readAsText() const
{
    if (!reader_ || readAs_.empty()) return std::string();
    return std::string("read as a ") + kind_->name + " file: " + readAs_;
}

std::string SoundingFile::errorText() const
{
    if (!reader_) return errorText_;
    std::string text = reader_->errorText();
    // A refusal of a file whose kind was guessed says what it was taken
    // for: a file of another kind, or of none, is refused by a reader it
    // was never meant for.
    if (!reader_->isValid() && !readAs_.empty()) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        std::string line = readAsText();
        line[0] = 'R';
        text += line + ".\n";
    }
    return text;
}
