#pragma once
// The build installed once per test program into a scratch prefix
// (cmake --install), with the text of its two documents as pdftotext
// gives it (-layout: one table row on one line).

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <string>

class InstalledDocuments {
public:
    static const InstalledDocuments& get()
    {
        static const InstalledDocuments installed;
        return installed;
    }

    std::string prefix;
    std::string docsDir;      // <prefix>/share/tresk/Docs
    std::string installLog;   // what cmake --install printed
    bool installed = false;
    std::string manualText;
    std::string readmeText;

    static std::string manualName() { return "Tresk Manual.pdf"; }
    static std::string readmeName() { return "ReadMe.pdf"; }

    // Runs a program; its standard output, or empty when it failed.
    static std::string run(const QString& program, const QStringList& args, bool& ok)
    {
        QProcess process;
        process.start(program, args);
        ok = process.waitForStarted() && process.waitForFinished(120000) &&
             process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return (process.readAllStandardOutput() + process.readAllStandardError()).toStdString();
    }

    static std::string pdfText(const std::string& path)
    {
        bool ok = false;
        QProcess process;
        process.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
        ok = process.waitForStarted() && process.waitForFinished(60000) &&
             process.exitCode() == 0;
        return ok ? process.readAllStandardOutput().toStdString() : std::string();
    }

    ~InstalledDocuments()
    {
        std::error_code ec;
        if (!prefix.empty()) std::filesystem::remove_all(prefix, ec);
    }

private:
    InstalledDocuments()
    {
        char dir[] = "/tmp/tresk-docs-XXXXXX";
        if (!::mkdtemp(dir)) return;
        prefix = dir;
        docsDir = prefix + "/share/tresk/Docs";
        installLog = run(CMAKE_COMMAND_PATH,
                         {"--install", TRESK_BINARY_DIR, "--prefix", QString::fromStdString(prefix)},
                         installed);
        manualText = pdfText(docsDir + "/" + manualName());
        readmeText = pdfText(docsDir + "/" + readmeName());
    }
};
