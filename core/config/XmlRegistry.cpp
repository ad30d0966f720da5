#include "config/XmlRegistry.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include "config/ClosedEntityResolver.h"
#include "config/ConfigDomParser.h"
#include "config/FirstParseError.h"
#include "data/Outcome.h"
#include "data/TextHelpers.h"

XERCES_CPP_NAMESPACE_USE

using XString = std::basic_string<XMLCh>;

// Limits on what the parser accepts from the configuration file.
static const unsigned int kEntityExpansionLimit = 10000;

// ---------------------------------------------------------------------------
// Text conversion between the DOM's UTF-16 and our UTF-8 strings.

static std::string toUtf8(const XMLCh* text)
{
    if (!text || !*text) return std::string();
    try {
        TranscodeToStr t(text, "UTF-8");
        return std::string(reinterpret_cast<const char*>(t.str()), t.length());
    } catch (...) {
        // Unpaired surrogates and the like: keep what is plain ASCII.
        std::string out;
        for (const XMLCh* p = text; *p; ++p) out += (*p < 0x80) ? static_cast<char>(*p) : '?';
        return out;
    }
}

static XString fromUtf8(const std::string& text)
{
    if (text.empty()) return XString();
    try {
        TranscodeFromStr t(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "UTF-8");
        return XString(t.str(), t.length());
    } catch (...) {
        // Not valid UTF-8: take the bytes as Latin-1 so nothing is dropped.
        XString out;
        out.reserve(text.size());
        for (unsigned char c : text) out += static_cast<XMLCh>(c);
        return out;
    }
}

static XString X(const char* ascii)
{
    XString out;
    for (const char* p = ascii; *p; ++p) out += static_cast<XMLCh>(static_cast<unsigned char>(*p));
    return out;
}

static bool isElementNamed(const DOMNode* node, const XString& name)
{
    return node && node->getNodeType() == DOMNode::ELEMENT_NODE &&
           XMLString::equals(node->getNodeName(), name.c_str());
}

// The elements of that name below `top`, in document order (what the DOM's
// getElementsByTagName lists), at most `limit` of them. One walk over the
// subtree: the DOM's live list recounts the subtree whenever its length is
// asked, which made reading a set quadratic in its options.
static std::vector<DOMElement*> descendantsNamed(DOMElement* top, const XString& name,
                                                 std::size_t limit = SIZE_MAX)
{
    std::vector<DOMElement*> found;
    DOMNode* node = top ? top->getFirstChild() : nullptr;
    while (node && found.size() < limit) {
        if (isElementNamed(node, name)) found.push_back(static_cast<DOMElement*>(node));
        if (DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        while (node && node != top && !node->getNextSibling()) node = node->getParentNode();
        node = (node && node != top) ? node->getNextSibling() : nullptr;
    }
    return found;
}

// The library is left running: stopping it with the last registry and
// starting it again with the next rebuilt all of its static tables every time.
bool XmlRegistry::startLibrary()
{
    static const bool started = [] {
        try {
            XMLPlatformUtils::Initialize("en_US");
            return true;
        } catch (...) {
            return false;
        }
    }();
    return started;
}

// A node that holds part of its element's text: a text or CDATA node.
static bool isTextNode(const DOMNode* node)
{
    return node && (node->getNodeType() == DOMNode::TEXT_NODE ||
                    node->getNodeType() == DOMNode::CDATA_SECTION_NODE);
}

// The text an element holds as XML has it: its text and CDATA children
// joined (character and entity references are part of the text nodes);
// comments, processing instructions and child elements are no part of it.
static std::string elementText(const DOMNode* element)
{
    std::string text;
    if (!element) return text;
    for (const DOMNode* c = element->getFirstChild(); c; c = c->getNextSibling())
        if (isTextNode(c)) text += toUtf8(c->getNodeValue());
    return text;
}

// Makes the element hold the text: the first of its text children takes
// it and the other text children go; comments and processing instructions
// stay where they are. Throws what the DOM throws.
static void replaceElementText(DOMElement* element, const XString& text)
{
    DOMNode* first = nullptr;
    std::vector<DOMNode*> others;
    for (DOMNode* c = element->getFirstChild(); c; c = c->getNextSibling()) {
        if (!isTextNode(c)) continue;
        if (first) others.push_back(c); else first = c;
    }
    for (DOMNode* c : others) element->removeChild(c)->release();
    if (first)
        first->setNodeValue(text.c_str());
    else if (!text.empty())
        element->appendChild(element->getOwnerDocument()->createTextNode(text.c_str()));
}

static bool isWithin(const DOMNode* node, const DOMNode* ancestor)
{
    for (const DOMNode* n = node; n; n = n->getParentNode())
        if (n == ancestor) return true;
    return false;
}

static bool isBlankText(const DOMNode* node)
{
    if (!node || node->getNodeType() != DOMNode::TEXT_NODE) return false;
    const XMLCh* v = node->getNodeValue();
    if (!v) return true;
    for (const XMLCh* p = v; *p; ++p)
        if (*p != chSpace && *p != chHTab && *p != chLF && *p != chCR) return false;
    return true;
}

// Removes the layout whitespace between elements (blank text nodes of
// elements that hold child elements) so that the pretty printer lays the
// whole tree out afresh; otherwise old and new layout mix and every save
// adds blank lines.
static void stripLayoutWhitespace(DOMNode* top)
{
    std::vector<DOMNode*> pending{top};
    std::vector<DOMNode*> blanks;
    while (!pending.empty()) {
        DOMNode* node = pending.back();
        pending.pop_back();
        bool hasElementChild = false;
        for (DOMNode* c = node->getFirstChild(); c; c = c->getNextSibling())
            if (c->getNodeType() == DOMNode::ELEMENT_NODE) hasElementChild = true;
        for (DOMNode* c = node->getFirstChild(); c; c = c->getNextSibling()) {
            if (c->getNodeType() == DOMNode::ELEMENT_NODE)
                pending.push_back(c);
            else if (hasElementChild && isBlankText(c))
                blanks.push_back(c);
        }
    }
    for (DOMNode* b : blanks) {
        DOMNode* parent = b->getParentNode();
        if (parent) parent->removeChild(b)->release();
    }
}

// ---------------------------------------------------------------------------
// Replacement of the file's content.
//
// Normally atomic: a temporary file in the same directory receives the
// content, the file's mode and (where the process may) its owner and group,
// is flushed to disk and renamed over the file; the target is untouched
// unless the new content is complete.  The rename needs only the right to
// write the directory, so it would replace a file that the user may not
// write: such a file is refused.  A writable file in a directory the user
// cannot write cannot be renamed over; it is rewritten in place instead
// (not atomic; the old content is put back when the write fails).

static bool writeAll(int fd, const std::string& content)
{
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The failed call and the system's reason, as "write: File too large".
static std::string failure(const char* call, int why)
{
    return std::string(call) + ": " + std::strerror(why);
}

static std::string directoryOf(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    return (slash == std::string::npos) ? std::string(".")
           : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

static Outcome rewriteInPlace(const std::string& target, const std::string& content)
{
    int fd = open(target.c_str(), O_RDWR);
    if (fd < 0) {
        return Outcome::failure(failure("open", errno));
    }
    std::string old;
    {
        char buf[65536];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) != 0) {
            if (n < 0) {
                if (errno == EINTR) continue;
                Outcome failed = Outcome::failure(failure("read", errno));
                close(fd);
                return failed;
            }
            old.append(buf, static_cast<size_t>(n));
        }
    }
    auto writeFromStart = [fd](const std::string& text) {
        const char* call = "lseek";
        bool done = lseek(fd, 0, SEEK_SET) == 0;
        if (done) call = "write", done = writeAll(fd, text);
        if (done) call = "ftruncate", done = ftruncate(fd, static_cast<off_t>(text.size())) == 0;
        if (done) call = "fsync", done = fsync(fd) == 0;
        return done ? Outcome::success() : Outcome::failure(failure(call, errno));
    };
    const Outcome written = writeFromStart(content);
    // A failed rewrite puts the old content back as well as it can.
    if (!written) writeFromStart(old);
    if (close(fd) != 0 && written) return Outcome::failure(failure("close", errno));
    return written;
}

static Outcome replaceFile(const std::string& path, const std::string& content)
{
    std::string target = path;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link points to, not the link itself.
        char* real = realpath(path.c_str(), nullptr);
        if (!real) {
            return Outcome::failure(failure("realpath", errno));
        }
        target = real;
        std::free(real);
    }

    mode_t mode;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode)) {
            return Outcome::failure("it is not a regular file");
        }
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return Outcome::failure(failure("access", errno));
        }
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    const std::string dir = directoryOf(target);
    if (faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        if (!exists || (errno != EACCES && errno != EPERM && errno != EROFS)) {
            return Outcome::failure(failure("access", errno));
        }
        return rewriteInPlace(target, content);
    }

    std::string tmp = target + ".tmpXXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        return Outcome::failure(failure("mkstemp", errno));
    }

    const char* call = "write";
    std::string why;
    bool ok = writeAll(fd, content);
    if (ok && exists) {
        // Owner and group as before; a process that may not give the file
        // away keeps at least the group when it belongs to it.
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {
            const int groupKept = fchown(fd, static_cast<uid_t>(-1), st.st_gid);
            (void)groupKept;
        }
    }
    // After the chown, which may clear the set-id bits.
    if (ok) call = "fchmod", ok = fchmod(fd, mode) == 0;
    if (ok) call = "fsync", ok = fsync(fd) == 0;
    if (!ok) why = failure(call, errno);
    if (close(fd) != 0 && ok) {
        why = failure("close", errno);
        ok = false;
    }
    if (ok && rename(tmp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(tmp.c_str());
        // A sticky directory keeps others' files from being replaced.
        if (exists && (error == EPERM || error == EACCES))
            return rewriteInPlace(target, content);
        return Outcome::failure(failure("rename", error));
    }
    if (!ok) {
        unlink(tmp.c_str());
        return Outcome::failure(why);
    }

    // Make the rename itself durable.
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return Outcome::success();
}

// ---------------------------------------------------------------------------
// Static text helpers.

std::string XmlRegistry::cleanText(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    std::string::size_type b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    std::string::size_type e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string XmlRegistry::formatValue(double value)
{
    // Same text as printf "%.6f", independent of the process locale.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (res.ec != std::errc()) return "0.000000";
    return std::string(buf, res.ptr);
}

double XmlRegistry::parseBool(const std::string& text)
{
    if (text == "true") return 1.0;
    if (text == "false") return 0.0;
    return std::numeric_limits<double>::quiet_NaN();
}

double XmlRegistry::parseValue(const std::string& text)
{
    // The whole text must be one decimal number (white space around it
    // aside): "1O", "20x" or "0x10" are not read as their leading digits,
    // and neither "inf" nor "nan" is a number here.
    double value = 0.0;
    return decimalValue(text, value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// ---------------------------------------------------------------------------
// Construction and destruction.

XmlRegistry::XmlRegistry(const std::string& path, const std::string& forcedSetName)
    : path_(path), forcedSetName_(forcedSetName)
{
    status_ = StatusOk;
    changed_ = false;

    if (!startLibrary()) {
        status_ = StatusLibraryFailed;
        problem_ = "the XML library could not be started";
        return;
    }

    std::string content;
    if (!readFile(content) || !parseContent(content)) return;
    indexDocument();
}

bool XmlRegistry::readFile(std::string& content)
{
    // Read the file ourselves: the parser then sees only this local content
    // and never interprets the path as a URL.  No more than kMaxFileBytes
    // are taken.
    // Each failure with the system's reason: no permission, a
    // directory ("Is a directory" from the read), an I/O error.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        refuse(std::string("the file cannot be opened: ") + std::strerror(errno));
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int why = errno;
            ::close(fd);
            refuse(std::string("the file cannot be read: ") + std::strerror(why));
            return false;
        }
        if (static_cast<long>(content.size()) + n > kMaxFileBytes) {
            ::close(fd);
            refuse("the file has more than " + std::to_string(kMaxFileBytes) +
                   " bytes, the most a configuration file may have (one set of the "
                   "standard options takes about 10 kB)");
            return false;
        }
        content.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) {
        refuse("the file is empty");
        return false;
    }
    return true;
}

bool XmlRegistry::parseContent(const std::string& content)
{
    ConfigDomParser* parser = nullptr;
    try {
        securityManager_ = std::make_unique<SecurityManager>();
        securityManager_->setEntityExpansionLimit(kEntityExpansionLimit);
        entityResolver_ = std::make_unique<ClosedEntityResolver>();
        parseErrors_ = std::make_unique<FirstParseError>();

        parser = new ConfigDomParser();
        parser_ = parser;
        parser_->setValidationScheme(XercesDOMParser::Val_Never);
        parser_->setDoNamespaces(false);
        parser_->setDoSchema(false);
        parser_->setLoadSchema(false);
        parser_->setLoadExternalDTD(false);
        parser_->setSkipDTDValidation(true);
        parser_->setDisableDefaultEntityResolution(true);
        parser_->setXMLEntityResolver(entityResolver_.get());
        parser_->setSecurityManager(securityManager_.get());
        parser_->setErrorHandler(parseErrors_.get());
        // Entity text is merged into the surrounding text nodes.
        parser_->setCreateEntityReferenceNodes(false);

        XString systemId = fromUtf8(path_);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(content.data()),
                                 content.size(), systemId.c_str(), false);
        parser_->parse(source);
        if (parser_->getErrorCount() > 0 || parseErrors_->any()) {
            if (parser->refusedEntity())
                refuse(parseErrors_->place() +
                       ": the file declares an entity, which a configuration file may not");
            else
                refuse(parseErrors_->any() ? parseErrors_->text()
                                           : std::string("the file is not well-formed XML"));
            return false;
        }
    } catch (const XMLException& e) {
        refuse("the XML parser failed: " + toUtf8(e.getMessage()));
        return false;
    } catch (const DOMException& e) {
        refuse("the XML parser failed: " + toUtf8(e.getMessage()));
        return false;
    } catch (...) {
        refuse("the XML parser failed");
        return false;
    }
    return true;
}

void XmlRegistry::indexDocument()
{
    DOMDocument* doc = parser_->getDocument();
    if (!doc) {
        refuse("the file holds no XML document");
        return;
    }

    const XString tagRoot = X("treskConfig");
    const XString tagActive = X("active");
    const XString tagSet = X("set");
    const XString tagOption = X("option");
    const XString attrName = X("name");

    DOMElement* docElement = doc->getDocumentElement();
    if (isElementNamed(docElement, tagRoot)) {
        root_ = docElement;
    } else if (docElement) {
        const std::vector<DOMElement*> roots = descendantsNamed(docElement, tagRoot, 1);
        if (!roots.empty()) root_ = roots.front();
    }
    if (!root_) {
        refuse("the file has no treskConfig element");
        return;
    }

    const std::vector<DOMElement*> actives = descendantsNamed(root_, tagActive, 1);
    activeElement_ = actives.empty() ? nullptr : actives.front();
    const std::string activeText = elementText(activeElement_);
    if (activeText.empty()) {
        refuse(activeElement_ ? "the active element is empty" : "the file has no active element");
        return;
    }
    activeSetName_ = cleanText(activeText);
    if (!forcedSetName_.empty()) activeSetName_ = forcedSetName_;

    setElements_ = descendantsNamed(root_, tagSet);
    if (setElements_.empty()) {
        refuse("the file has no set element");
        return;
    }
    if (descendantsNamed(root_, tagOption, kMaxOptions + 1).size() > kMaxOptions) {
        refuse("the file holds more than " + std::to_string(kMaxOptions) +
               " options, the most a configuration file may hold (a set of the standard "
               "options holds 76)");
        return;
    }

    for (DOMElement* set : setElements_) {
        std::string name = cleanText(toUtf8(set->getAttribute(attrName.c_str())));
        if (sets_.count(name))
            fileNotes_.push_back(path_ + ": the set " + name +
                                 " is given twice; the two are read as one set, an option "
                                 "given in both with the value of the later one");
        loadSet(set, name, true);
    }
    noteUnknownElements();

    if (sets_.find(activeSetName_) == sets_.end()) {
        std::string held;
        for (const auto& kv : sets_) held += (held.empty() ? "" : ", ") + kv.first;
        refuse("the active set " + activeSetName_ + " does not exist; the file holds: " + held);
    }
}

void XmlRegistry::refuse(const std::string& why)
{
    status_ = StatusBadFile;
    problem_ = why;
}

XmlRegistry::~XmlRegistry()
{
    delete parser_;   // releases the document
    parser_ = nullptr;
    // Xerces objects use the library's memory manager: free them first.
    securityManager_.reset();
    entityResolver_.reset();
    parseErrors_.reset();
}

void XmlRegistry::noteUnknownElements()
{
    // The elements of the file's document type (tresk.dtd).
    static const char* const known[] = {"treskConfig", "active", "set", "option", "current",
                                        "default"};
    // Each name once, and no more names than anyone reads through.
    const std::size_t kMostNames = 20;
    std::set<std::string> noted;
    DOMNode* node = root_;
    while (node) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
            const std::string name = toUtf8(node->getNodeName());
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || name == k;
            if (!isKnown && noted.size() == kMostNames && noted.insert(name).second) {
                fileNotes_.push_back(path_ + ": more elements are not a configuration file's; "
                                             "they are ignored too");
            } else if (!isKnown && noted.size() < kMostNames && noted.insert(name).second) {
                fileNotes_.push_back(path_ + ": the element <" + name +
                                     "> is not one of a configuration file's (treskConfig, "
                                     "active, set, option, current, default); it is ignored, "
                                     "and so is any text directly in it");
            }
        }
        if (DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        while (node && node != root_ && !node->getNextSibling()) node = node->getParentNode();
        node = (node && node != root_) ? node->getNextSibling() : nullptr;
    }
}

std::vector<std::string> XmlRegistry::readingNotes() const
{
    std::vector<std::string> notes = fileNotes_;
    const auto set = setNotes_.find(activeSetName_);
    if (set != setNotes_.end()) notes.insert(notes.end(), set->second.begin(), set->second.end());
    return notes;
}

void XmlRegistry::loadSet(DOMElement* setElement, const std::string& setName, bool noted)
{
    const XString tagOption = X("option");
    const XString tagCurrent = X("current");
    const XString tagDefault = X("default");
    const XString attrName = X("name");
    const XString attrType = X("type");
    const XString attrImmediate = X("immediate");

    EntryMap& entries = sets_[setName];   // a set without options is loaded, empty
    // The option names of this set element, for the note of one given twice
    // in it (a set given twice is noted as such).
    std::set<std::string> names;

    for (DOMElement* option : descendantsNamed(setElement, tagOption)) {
        if (!option->hasAttribute(attrName.c_str())) continue;
        std::string optionName = cleanText(toUtf8(option->getAttribute(attrName.c_str())));

        const std::string where = path_ + ", set " + setName + ": the option " + optionName;
        if (noted) {
            if (!names.insert(optionName).second)
                setNotes_[setName].push_back(where + " is given twice; the later one is used");
        }
        RegistryEntry& entry = entries[optionName];
        entry.setName = setName;
        entry.optionName = optionName;
        entry.element = option;

        // An option without a "type" attribute is taken as a text option;
        // its values are read like any other's.
        std::string type = cleanText(toUtf8(option->getAttribute(attrType.c_str())));
        if (type == "bool")
            entry.type = RegistryEntry::Bool;
        else if (type == "numeric")
            entry.type = RegistryEntry::Numeric;
        else
            entry.type = RegistryEntry::Text;
        entry.immediate =
            cleanText(toUtf8(option->getAttribute(attrImmediate.c_str()))) == "true";

        bool hasCurrent = false, hasDefault = false;
        for (DOMNode* child = option->getFirstChild(); child; child = child->getNextSibling()) {
            if (isElementNamed(child, tagCurrent)) {
                hasCurrent = true;
                if (child->getFirstChild()) entry.current = cleanText(elementText(child));
            } else if (isElementNamed(child, tagDefault)) {
                hasDefault = true;
                if (child->getFirstChild()) entry.defaultText = cleanText(elementText(child));
            }
        }
        if (!noted) continue;
        if (!hasCurrent && hasDefault)
            setNotes_[setName].push_back(where +
                                         " has no current element; its default is used");
        else if (hasCurrent && !hasDefault)
            setNotes_[setName].push_back(
                where + " has no default element" +
                (entry.type == RegistryEntry::Text ? "; its default is empty" : ""));
        else if (!hasCurrent && !hasDefault)
            setNotes_[setName].push_back(where + " has neither a current nor a default element");
    }
}

// ---------------------------------------------------------------------------
// Lookups and setters.

RegistryEntry* XmlRegistry::findEntry(const std::string& name)
{
    auto set = sets_.find(activeSetName_);
    if (set == sets_.end()) return nullptr;
    auto it = set->second.find(name);
    return it == set->second.end() ? nullptr : &it->second;
}

void XmlRegistry::appendOption(const std::string& name, RegistryEntry::Type type,
                               const std::string& text)
{
    if (!parser_ || !parser_->getDocument()) return;
    auto set = sets_.find(activeSetName_);
    if (set == sets_.end() || set->second.empty()) return;
    if (set->second.count(name)) return;

    DOMElement* firstOption = set->second.begin()->second.element;
    DOMNode* parent = firstOption ? firstOption->getParentNode() : nullptr;
    if (!parent) return;

    DOMDocument* doc = parser_->getDocument();
    const char* typeName = type == RegistryEntry::Numeric ? "numeric"
                           : type == RegistryEntry::Bool  ? "bool"
                                                          : "string";
    DOMElement* option = nullptr;
    try {
        XString value = fromUtf8(text);
        option = doc->createElement(X("option").c_str());
        option->setAttribute(X("name").c_str(), fromUtf8(name).c_str());
        option->setAttribute(X("type").c_str(), X(typeName).c_str());
        DOMElement* current = doc->createElement(X("current").c_str());
        current->appendChild(doc->createTextNode(value.c_str()));
        option->appendChild(current);
        DOMElement* def = doc->createElement(X("default").c_str());
        def->appendChild(doc->createTextNode(value.c_str()));
        option->appendChild(def);
        parent->appendChild(option);
    } catch (...) {
        if (option && !option->getParentNode()) option->release();
        return;
    }

    RegistryEntry entry;
    entry.type = type;
    entry.element = option;
    entry.setName = activeSetName_;
    entry.optionName = name;
    entry.current = text;
    entry.defaultText = text;
    entry.immediate = false;
    set->second.emplace(name, entry);
    // The changed flag stays as it is: the option reaches the file with the
    // next write that something else causes.
}

void XmlRegistry::getNumeric(const std::string& name, double defaultValue,
                             double& current, double& defaultOut, bool& immediate)
{
    if (RegistryEntry* e = findEntry(name)) {
        std::string c = e->current.empty() ? e->defaultText : e->current;
        const std::string& d = e->defaultText;
        if (e->type == RegistryEntry::Bool) {
            current = parseBool(c);
            defaultOut = parseBool(d);
        } else {
            current = parseValue(c);
            defaultOut = parseValue(d);
        }
        immediate = e->immediate;
        return;
    }
    std::string text = formatValue(defaultValue);
    appendOption(name, RegistryEntry::Numeric, text);
    current = parseValue(text);
    defaultOut = current;
    immediate = false;
}

void XmlRegistry::getString(const std::string& name, const std::string& defaultValue,
                            std::string& current, std::string& defaultOut, bool& immediate)
{
    if (RegistryEntry* e = findEntry(name)) {
        current = e->current.empty() ? e->defaultText : e->current;
        defaultOut = e->defaultText;
        immediate = e->immediate;
        return;
    }
    appendOption(name, RegistryEntry::Text, defaultValue);
    current = defaultValue;
    defaultOut = defaultValue;
    immediate = false;
}

void XmlRegistry::setString(const std::string& name, const std::string& value)
{
    if (RegistryEntry* e = findEntry(name)) e->current = value;
}

void XmlRegistry::setNumeric(const std::string& name, double value)
{
    RegistryEntry* e = findEntry(name);
    if (!e) return;
    if (e->type == RegistryEntry::Bool)
        e->current = (value != 0.0) ? "true" : "false";
    else
        e->current = formatValue(value);
}

// ---------------------------------------------------------------------------
// Saving.

bool XmlRegistry::pushText(DOMElement* optionElement, const char* childName,
                           const std::string& text)
{
    const XString tag = X(childName);
    bool changed = false;
    bool found = false;
    DOMDocument* doc = optionElement->getOwnerDocument();
    for (DOMNode* child = optionElement->getFirstChild(); child; child = child->getNextSibling()) {
        if (!isElementNamed(child, tag)) continue;
        found = true;
        // The value is the element's text: a comment in it stays a comment.
        if (cleanText(elementText(child)) != text) {
            try {
                replaceElementText(static_cast<DOMElement*>(child), fromUtf8(text));
                changed = true;
            } catch (...) {
            }
        }
    }
    if (!found) {
        // An option element without this child would lose the value: give
        // it one (an empty one too, so the file reads back without a note).
        try {
            DOMElement* child = doc->createElement(tag.c_str());
            if (!text.empty()) child->appendChild(doc->createTextNode(fromUtf8(text).c_str()));
            optionElement->appendChild(child);
            changed = true;
        } catch (...) {
        }
    }
    return changed;
}

bool XmlRegistry::writeDocument()
{
    DOMDocument* doc = parser_ ? parser_->getDocument() : nullptr;
    if (!doc) {
        saveProblem_ = "the configuration has no document";
        return false;
    }

    DOMLSSerializer* writer = nullptr;
    DOMLSOutput* output = nullptr;
    bool ok = false;
    std::string content;
    try {
        if (root_) stripLayoutWhitespace(root_);
        DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(X("LS").c_str());
        if (impl) {
            writer = static_cast<DOMImplementationLS*>(impl)->createLSSerializer();
            DOMConfiguration* config = writer->getDomConfig();
            if (config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true))
                config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
            // Plain indentation, without the extra blank lines between the
            // children of the document element.
            if (config->canSetParameter(XMLUni::fgDOMWRTXercesPrettyPrint, false))
                config->setParameter(XMLUni::fgDOMWRTXercesPrettyPrint, false);
            output = static_cast<DOMImplementationLS*>(impl)->createLSOutput();
            MemBufFormatTarget target;
            output->setByteStream(&target);
            // The serialiser writes UTF-8 and names it in the declaration.
            output->setEncoding(X("UTF-8").c_str());
            if (writer->write(doc, output)) {
                content.assign(reinterpret_cast<const char*>(target.getRawBuffer()),
                               target.getLen());
                ok = true;
            }
            output->release();
            output = nullptr;
        }
    } catch (...) {
        ok = false;
    }
    if (output) output->release();
    if (writer) writer->release();
    if (!ok) {
        saveProblem_ = "the configuration could not be serialised";
        return false;
    }
    const Outcome replaced = replaceFile(path_, content);
    if (!replaced) saveProblem_ = replaced.reason();
    return replaced.ok();
}

Outcome XmlRegistry::save(bool onlyImmediate)
{
    lastSaveFailed_ = false;
    saveProblem_.clear();
    if (status_ != StatusOk || !parser_) {
        changed_ = false;
        return Outcome::success();
    }

    for (auto& set : sets_) {
        for (auto& kv : set.second) {
            RegistryEntry& e = kv.second;
            if (onlyImmediate && !e.immediate) continue;
            if (!e.element) continue;
            if (pushText(e.element, "current", e.current)) changed_ = true;
            if (pushText(e.element, "default", e.defaultText)) changed_ = true;
        }
    }

    if (!onlyImmediate && activeElement_) {
        if (cleanText(elementText(activeElement_)) != activeSetName_) {
            try {
                replaceElementText(activeElement_, fromUtf8(activeSetName_));
                changed_ = true;
            } catch (...) {
            }
        }
    }

    // What could not be written is written by the next save, changed or not.
    if (changed_) lastSaveFailed_ = !writeDocument();
    changed_ = lastSaveFailed_;
    return lastSaveFailed_ ? Outcome::failure(saveProblem_) : Outcome::success();
}

// ---------------------------------------------------------------------------
// Sets.

int XmlRegistry::status()
{
    return status_;
}

std::string XmlRegistry::activeSetName()
{
    return activeSetName_;
}

std::vector<std::string> XmlRegistry::setNames()
{
    std::vector<std::string> names;
    names.reserve(sets_.size());
    for (const auto& kv : sets_) names.push_back(kv.first);
    return names;
}

void XmlRegistry::setActiveSetName(const std::string& name)
{
    activeSetName_ = name;
}

bool XmlRegistry::copySet(const std::string& fromName, const std::string& toName)
{
    if (!sets_.count(fromName) || sets_.count(toName)) return false;
    const XString attrName = X("name");
    for (DOMElement* set : setElements_) {
        if (cleanText(toUtf8(set->getAttribute(attrName.c_str()))) != fromName) continue;
        DOMNode* parent = set->getParentNode();
        if (!parent) return false;
        DOMElement* copy = nullptr;
        try {
            copy = static_cast<DOMElement*>(set->cloneNode(true));
            copy->setAttribute(attrName.c_str(), fromUtf8(toName).c_str());
            parent->appendChild(copy);
        } catch (...) {
            if (copy && !copy->getParentNode()) copy->release();
            return false;
        }
        loadSet(copy, toName);
        setElements_.push_back(copy);
        changed_ = true;
        return true;
    }
    return false;
}

void XmlRegistry::forgetSubtree(DOMNode* removed)
{
    std::vector<DOMElement*> kept;
    kept.reserve(setElements_.size());
    for (DOMElement* set : setElements_)
        if (!isWithin(set, removed)) kept.push_back(set);
    setElements_.swap(kept);

    for (auto& set : sets_) {
        for (auto it = set.second.begin(); it != set.second.end();) {
            if (isWithin(it->second.element, removed))
                it = set.second.erase(it);
            else
                ++it;
        }
    }
    if (activeElement_ && isWithin(activeElement_, removed)) activeElement_ = nullptr;
}

bool XmlRegistry::deleteSet(const std::string& name)
{
    if (!sets_.count(name)) return false;
    const XString attrName = X("name");
    for (DOMElement* set : setElements_) {
        if (cleanText(toUtf8(set->getAttribute(attrName.c_str()))) != name) continue;
        DOMNode* parent = set->getParentNode();
        if (!parent) return false;
        try {
            parent->removeChild(set);
        } catch (...) {
            return false;
        }
        // The detached element stays owned by the document until the
        // registry is destroyed, so nothing that pointed into it dangles.
        forgetSubtree(set);
        sets_.erase(name);
        changed_ = true;
        return true;
    }
    return false;
}

bool XmlRegistry::isBoolOption(const std::string& name)
{
    const RegistryEntry* e = findEntry(name);
    return e && e->type == RegistryEntry::Bool;
}

std::vector<std::string> XmlRegistry::optionNames()
{
    std::vector<std::string> names;
    auto set = sets_.find(activeSetName_);
    if (set == sets_.end()) return names;
    names.reserve(set->second.size());
    for (const auto& entry : set->second) names.push_back(entry.first);
    return names;
}

// ---------------------------------------------------------------------------

const std::string& XmlRegistry::path() const
{
    return path_;
}

const std::string& XmlRegistry::problem() const
{
    return problem_;
}

Outcome XmlRegistry::loadOutcome()
{
    return status_ == StatusOk ? Outcome::success() : Outcome::failure(problem_);
}

bool XmlRegistry::lastSaveFailed() const
{
    return lastSaveFailed_;
}

const std::string& XmlRegistry::lastSaveProblem() const
{
    return saveProblem_;
}
