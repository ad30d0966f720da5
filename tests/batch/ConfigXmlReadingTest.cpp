// TreskQC reads its configuration file as XML is read: a comment or a
// processing instruction in a value is no part of it, a CDATA section and a
// character reference are. What the reading passes over or settles on its
// own (an element the document type does not have, an option or a set given
// twice, an option without its current or its default element) is told on
// standard error. Each case runs the built program on the ascending example
// beside a tresk.xml made from the shipped one by the one change, and
// compares it with its twin: the file that says the same plainly.

#include "BatchTest.h"
#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "config/XmlRegistry.h"

namespace {

const char* const kShipped = "<current>2.000000</current>";   // TempMsgType's (IIAA)

class ConfigXmlReadingTest : public BatchTest {
protected:
    // The shipped file with the first occurrence of `from` after the option
    // TempMsgType's name (its current or default element) replaced by `to`.
    static std::string changedMsgType(const std::string& from, const std::string& to)
    {
        std::string text = ProcessRunner::readAll(source("config/tresk.xml"));
        const std::string::size_type option = text.find("name=\"TempMsgType\"");
        const std::string::size_type at = text.find(from, option);
        EXPECT_NE(option, std::string::npos);
        EXPECT_NE(at, std::string::npos) << from;
        if (option != std::string::npos && at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }
    // The message of the ascending example under the file text, the
    // heading's coding time blanked.
    ProcessResult message(const std::string& config) const
    {
        write("tresk.xml", config);
        std::filesystem::remove(path("m.wmo"));
        ProcessResult r = run({"-i", upExample(), "-w", "m.wmo"});
        r.out = exists("m.wmo") ? read("m.wmo") : std::string("(no message)");
        return r;
    }
    // The part of the message that TempMsgType sets: "TTAA", "UUAA", "IIAA".
    static std::string typeOf(const ProcessResult& r)
    {
        for (const char* type : {"TTAA", "UUAA", "IIAA"})
            if (r.out.find(type) != std::string::npos) return type;
        return "(none)";
    }
};

TEST_F(ConfigXmlReadingTest, CommentsAndInstructionsAreNoPartOfAValueCdataAndReferencesAre)
{
    struct Case {
        const char* what;
        std::string current;   // TempMsgType's current element as written
        const char* twin;      // ... and as its twin writes it plainly
        const char* type;      // the message it codes
    };
    const std::vector<Case> cases = {
        {"comment before the value", "<current><!-- 1 -->0.000000</current>", "0.000000", "TTAA"},
        {"empty comment", "<current><!---->1</current>", "1", "UUAA"},
        {"comment of words", "<current><!-- was 2 -->0.000000</current>", "0.000000", "TTAA"},
        {"comment after the value", "<current>0.000000<!-- 1 --></current>", "0.000000", "TTAA"},
        {"comment inside the value", "<current>1<!-- x -->.000000</current>", "1.000000", "UUAA"},
        {"processing instruction", "<current><?note 2?>1.000000</current>", "1.000000", "UUAA"},
        {"blanks and a line break around", "<current>\n   1.000000  \n</current>", "1.000000",
         "UUAA"},
        {"CDATA section", "<current><![CDATA[0.000000]]></current>", "0.000000", "TTAA"},
        {"character reference", "<current>&#49;.000000</current>", "1.000000", "UUAA"},
        {"character reference of 0", "<current>&#48;</current>", "0", "TTAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult r = message(changedMsgType(kShipped, c.current));
        const ProcessResult twin =
            message(changedMsgType(kShipped, std::string("<current>") + c.twin + "</current>"));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(typeOf(r), c.type);
        EXPECT_EQ(r.out, twin.out);
        EXPECT_EQ(twin.exitCode, 0) << twin.err;
    }

    // The active set's name the same way.
    std::string text = ProcessRunner::readAll(source("config/tresk.xml"));
    const std::string active = "<active>Default</active>";
    ASSERT_NE(text.find(active), std::string::npos);
    text.replace(text.find(active), active.size(),
                 "<active><!-- the one I use -->Default<?who me?></active>");
    const ProcessResult r = message(text);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(typeOf(r), "IIAA");
    // Only a comment: no name at all.
    text.replace(text.find("Default<?who me?>"), 17, "");
    const ProcessResult empty = message(text);
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("./tresk.xml: the active element is empty\n"), std::string::npos)
        << empty.err;
}

TEST_F(ConfigXmlReadingTest, WhatTheReadingSettledOnItsOwnIsWarned)
{
    const std::string shipped = ProcessRunner::readAll(source("config/tresk.xml"));
    const std::string option =
        "<option name=\"TempMsgType\" type=\"numeric\">\n      <current>1.000000</current>\n"
        "      <default>0.000000</default>\n    </option>";
    const std::string setEnd = "</set>";
    std::string twice = shipped;
    twice.insert(twice.find(setEnd), option + "\n  ");
    std::string secondSet = shipped;
    secondSet.insert(secondSet.find(setEnd) + setEnd.size(),
                     "\n  <set name=\"Default\">\n    " + option + "\n  </set>");
    std::string unknown = shipped;
    unknown.insert(unknown.find(setEnd), "<colour>blue</colour>\n  ");

    struct Case {
        const char* what;
        std::string config;
        int exitCode;
        std::string err;
        const char* type;   // the message it codes; "(none)" for none
    };
    const std::string problem =
        "There is a problem with the XML configuration file ./tresk.xml: in the set Default, ";
    const std::vector<Case> cases = {
        {"shipped", shipped, 0, "", "IIAA"},
        {"option given twice", twice, 0,
         "warning: ./tresk.xml, set Default: the option TempMsgType is given twice; the later "
         "one is used\n",
         "UUAA"},
        {"set given twice", secondSet, 0,
         "warning: ./tresk.xml: the set Default is given twice; the two are read as one set, an "
         "option given in both with the value of the later one\n",
         "UUAA"},
        {"element of no configuration file", unknown, 0,
         "warning: ./tresk.xml: the element <colour> is not one of a configuration file's "
         "(treskConfig, active, set, option, current, default); it is ignored, and so is any "
         "text directly in it\n",
         "IIAA"},
        {"no default element", changedMsgType("<default>2.000000</default>", ""), 1,
         "warning: ./tresk.xml, set Default: the option TempMsgType has no default element\n" +
             problem + "TempMsgType has an empty default, not a number\n" +
             "It needs to be fixed before TreskQC can proceed.\n"
             "Sorry, but TreskQC has to exit. :-(\n",
         "(none)"},
        {"no current element", changedMsgType(kShipped, ""), 0,
         "warning: ./tresk.xml, set Default: the option TempMsgType has no current element; its "
         "default is used\n",
         "IIAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult r = message(c.config);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(typeOf(r), c.type);
    }

    // The option given twice in a set that is not in use is not told.
    std::string other = withExtraSet(shipped, "Field", {});
    other.insert(other.rfind(setEnd), option + "\n  ");
    const ProcessResult quiet = message(other);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(ConfigXmlReadingTest, SavingKeepsCommentsAndWritesNoValueIntoOne)
{
    // A file with a hand-written comment in a value and an option without
    // its current element, saved as the interactive program saves it.
    std::string text = changedMsgType(kShipped, "<current><!-- 1 -->0.000000</current>");
    const std::string::size_type at = text.find("<current>", text.find("name=\"TdryOffset\""));
    text.erase(at, text.find("</current>", at) + 10 - at);
    write("tresk.xml", text);
    {
        XmlRegistry registry(path("tresk.xml"), "");
        ASSERT_EQ(registry.status(), 0) << registry.problem();
        StandardConfigSet set(&registry);
        set.option("TempMsgType")->setNumeric(0.0);
        set.save(false);
        ASSERT_FALSE(registry.lastSaveFailed()) << registry.lastSaveProblem();
    }
    const std::string saved = read("tresk.xml");
    EXPECT_NE(saved.find("<!-- 1 -->"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<!--0.000000-->"), std::string::npos) << saved;
    // The saved file reads back with the saved value and without a note.
    const ProcessResult r = message(saved);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(typeOf(r), "TTAA");
}

}  // namespace
