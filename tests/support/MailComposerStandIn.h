#pragma once
// A stand-in for the desktop's mail composer launcher "xdg-email", written
// into a directory that the test puts first on PATH. It applies the real
// launcher's argument rules and exit codes: an option it does not know, an
// option without its value (an empty --subject too) or an argument that is
// neither an address with "@" nor a mailto URL ends it with 1; an --attach
// file that does not exist with 2. Instead of opening a mail program it
// writes the mailto URL it would open (the fields it adds itself appended
// unencoded) to a file. It can be told to fail as a launcher without a way
// to open mail does (3), or to keep running (as a launcher that runs the
// mail program in the foreground) until released.

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

class MailComposerStandIn {
public:
    explicit MailComposerStandIn(const std::string& directory) : dir_(directory)
    {
        ::mkdir(dir_.c_str(), 0755);
        std::remove(urlFile().c_str());
        std::ofstream out(program());
        out << "#!/bin/sh\n"
               "mailto=\n"
               "options=\n"
               "while [ $# -gt 0 ]; do\n"
               "  parm=\"$1\"; shift\n"
               "  case \"$parm\" in\n"
               "    --utf8) ;;\n"
               "    --to|--cc|--bcc|--subject|--body)\n"
               "      if [ -z \"$1\" ]; then echo \"xdg-email: argument missing for $parm\" >&2; exit 1; fi\n"
               "      options=\"${options}${parm#--}=$1&\"; shift ;;\n"
               "    --attach)\n"
               "      if [ -z \"$1\" ]; then echo 'xdg-email: file argument missing' >&2; exit 1; fi\n"
               "      if [ ! -f \"$1\" ]; then echo \"xdg-email: file '$1' does not exist\" >&2; exit 2; fi\n"
               "      options=\"${options}attach=$1&\"; shift ;;\n"
               "    -*) echo \"xdg-email: unexpected option '$parm'\" >&2; exit 1 ;;\n"
               "    mailto:*) mailto=\"$parm\" ;;\n"
               "    *@*)\n"
               "      if [ -z \"$mailto\" ]; then mailto=\"mailto:$parm?\"; else options=\"${options}to=$parm&\"; fi ;;\n"
               "    *) echo \"xdg-email: unexpected argument '$parm'\" >&2; exit 1 ;;\n"
               "  esac\n"
               "done\n"
               "[ -n \"$mailto\" ] || mailto='mailto:?'\n"
               "case \"$mailto\" in\n"
               "  *\\?) mailto=\"$mailto$options\" ;;\n"
               "  *\\?*) mailto=\"$mailto&$options\" ;;\n"
               "  *) mailto=\"$mailto?$options\" ;;\n"
               "esac\n"
               "mailto=$(printf '%s' \"$mailto\" | sed 's/[?&]$//')\n"
               "if [ -f '" << dir_ << "/fail' ]; then\n"
               "  echo \"xdg-email: no method available for opening '$mailto'\" >&2; exit 3\n"
               "fi\n"
               "while [ -f '" << dir_ << "/hold' ]; do sleep 0.05; done\n"
               "printf '%s' \"$mailto\" > '" << urlFile() << ".part'\n"
               "mv '" << urlFile() << ".part' '" << urlFile() << "'\n";
        out.close();
        ::chmod(program().c_str(), 0755);
    }

    const std::string& directory() const { return dir_; }
    std::string program() const { return dir_ + "/xdg-email"; }
    // The URL the launcher would have opened; empty when it did not get
    // that far.
    std::string url() const
    {
        std::ifstream in(urlFile());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool opened() const
    {
        struct stat st;
        return ::stat(urlFile().c_str(), &st) == 0;
    }
    // Ends as a launcher that finds no way to open mail (exit code 3).
    void failAsWithoutMailProgram() { std::ofstream(dir_ + "/fail") << ""; }
    // Keeps running, before it writes the URL, until released.
    void hold() { std::ofstream(dir_ + "/hold") << ""; }
    void release() { std::remove((dir_ + "/hold").c_str()); }

private:
    std::string urlFile() const { return dir_ + "/opened-url"; }
    std::string dir_;
};
