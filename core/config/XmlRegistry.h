#pragma once

#include <map>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

#include "config/Registry.h"
#include "config/RegistryEntry.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
class DOMNode;
class XercesDOMParser;
class SecurityManager;
class XMLEntityResolver;
XERCES_CPP_NAMESPACE_END

class FirstParseError;

// The Registry kept in the XML configuration file (tresk.xml).  The whole
// file is parsed into a DOM tree on construction; lookups are answered from
// an index of that tree; save() writes the tree back to the same file when
// something changed.  Check status() right after construction: only a
// registry with status 0 is usable.
//
// Input safety: no validation, no network access, no external entity or
// external DTD is loaded, and a file that declares an internal entity is
// refused (status 2; see ConfigDomParser), so no option text outgrows the
// file.
// Saving is atomic: the document is written to a temporary file in the same
// directory, which then replaces the file (keeping its mode, and its owner
// and group where the process may), so a failed save leaves the old file
// whole.  A file the user may not write is never replaced (lastSaveFailed);
// a writable file in a directory the user may not write is rewritten in
// place.
class XmlRegistry : public Registry {
public:
    // path: the configuration file; forcedSetName: when not empty, the
    // active set regardless of the file's "active" element.
    XmlRegistry(const std::string& path, const std::string& forcedSetName);

    // Starts the XML parser library for the process, once (it stays started
    // for later registries); every registry does it first. False when the
    // library cannot start.
    static bool startLibrary();
    ~XmlRegistry() override;
    XmlRegistry(const XmlRegistry&) = delete;
    XmlRegistry& operator=(const XmlRegistry&) = delete;

    void getNumeric(const std::string& name, double defaultValue,
                    double& current, double& defaultOut, bool& immediate) override;
    void getString(const std::string& name, const std::string& defaultValue,
                   std::string& current, std::string& defaultOut, bool& immediate) override;
    void setString(const std::string& name, const std::string& value) override;
    void setNumeric(const std::string& name, double value) override;
    // A failure with lastSaveProblem() when lastSaveFailed().
    Outcome save(bool onlyImmediate) override;
    int status() override;
    std::string activeSetName() override;
    std::vector<std::string> setNames() override;
    void setActiveSetName(const std::string& name) override;
    bool copySet(const std::string& fromName, const std::string& toName) override;
    bool deleteSet(const std::string& name) override;
    bool isBoolOption(const std::string& name) override;
    std::vector<std::string> optionNames() override;
    // A failure with problem() when status() is not 0.
    Outcome loadOutcome() override;

    // The configuration file path given at construction.
    const std::string& path() const;
    // Why the registry is not usable (status() not 0), e.g. "the file is
    // empty", "line 3, column 7: ..." (the parser's first error), "the active
    // set X does not exist; the file holds: A, B"; empty when it is usable.
    const std::string& problem() const;

    // What the reading passed over or settled on its own in a file that is
    // otherwise usable, one text each, starting with the path (and the set,
    // for one of the active set's options): an element the file's document
    // type does not have, a set given twice, and in the active set an option
    // given twice, or without its current or its default element. A file
    // this registry wrote has none.
    //   "tresk.xml, set Default: the option DoQC is given twice; the later one is used"
    std::vector<std::string> readingNotes() const;

    // What is read: a file of more bytes, or holding more option elements,
    // is refused (status 2) before its options are indexed.  The shipped
    // file, one set of the 76 standard options, has about 10 kB; these
    // leave room for a hundred and more sets, and keep the reading of any
    // file accepted to well under a second and its tree to some tens of
    // megabytes.
    static constexpr long kMaxFileBytes = 2L * 1024L * 1024L;
    static constexpr std::size_t kMaxOptions = 10000;
    // True when the last save() had something to write and could not write
    // it (the file on disk then is as it was before). The next save() tries
    // again, whether or not anything changed in between.
    bool lastSaveFailed() const;
    // Why the last save() failed: the call that failed and the system's
    // reason ("write: File too large", "access: Permission denied"); empty
    // when it did not fail.
    const std::string& lastSaveProblem() const;

    // Text cleaning applied to every text read from the file: CR and LF
    // become blanks, then leading and trailing blanks are removed.
    static std::string cleanText(const std::string& text);
    // "%.6f" of a value (locale independent).
    static std::string formatValue(double value);
    // The decimal number a text holds ("5", "-2.5", ".5", "1e3", blanks
    // around it allowed); NaN when the text is anything else: empty, a
    // number with other characters after it ("1O", "20x"), hexadecimal,
    // "inf", "nan", or a number beyond the range of a double.
    static double parseValue(const std::string& text);
    // A bool option's text: 1 for "true", 0 for "false", NaN for any other
    // text ("TRUE", "yes", "1"), which is refused like a numeric text that
    // is no number.
    static double parseBool(const std::string& text);

private:
    using EntryMap = std::map<std::string, RegistryEntry>;

    // noted: the set's notes are kept (a set of the file; not a copy).
    void loadSet(XERCES_CPP_NAMESPACE::DOMElement* setElement, const std::string& setName,
                 bool noted = false);
    void noteUnknownElements();
    RegistryEntry* findEntry(const std::string& name);
    void appendOption(const std::string& name, RegistryEntry::Type type,
                      const std::string& text);
    bool pushText(XERCES_CPP_NAMESPACE::DOMElement* optionElement, const char* childName,
                  const std::string& text);
    bool writeDocument();
    void forgetSubtree(XERCES_CPP_NAMESPACE::DOMNode* removed);
    // status_ = StatusBadFile and problem_ = why.
    void refuse(const std::string& why);
    // The steps of the construction, each false (or, the last, with the
    // status set) after refuse(): the file's bytes, up to kMaxFileBytes;
    // their parse into the document, with no entity, DTD or network
    // access; the root, the active set name and the index of the sets.
    bool readFile(std::string& content);
    bool parseContent(const std::string& content);
    void indexDocument();

    std::string path_;
    std::string forcedSetName_;
    int status_ = StatusOk;
    std::string problem_;
    bool changed_ = false;
    bool lastSaveFailed_ = false;
    std::string saveProblem_;

    std::unique_ptr<XERCES_CPP_NAMESPACE::SecurityManager> securityManager_;
    std::unique_ptr<XERCES_CPP_NAMESPACE::XMLEntityResolver> entityResolver_;
    std::unique_ptr<FirstParseError> parseErrors_;
    XERCES_CPP_NAMESPACE::XercesDOMParser* parser_ = nullptr;   // owns the document
    XERCES_CPP_NAMESPACE::DOMElement* root_ = nullptr;
    XERCES_CPP_NAMESPACE::DOMElement* activeElement_ = nullptr;
    std::vector<XERCES_CPP_NAMESPACE::DOMElement*> setElements_;
    std::string activeSetName_;
    std::map<std::string, EntryMap> sets_;
    // readingNotes(): those of the file, and those of each set by name.
    std::vector<std::string> fileNotes_;
    std::map<std::string, std::vector<std::string>> setNotes_;
};
