#pragma once
// Scripted answers for the program's boxes and dialogs when no person is
// at the screen (the tests, and runs driven by a script). While a script
// is active nothing modal is shown: message texts are recorded, queries,
// file dialogs, editors, option sheets and printer dialogs take the next
// queued answer, and a missing answer means No / Cancel.

#include <deque>
#include <string>
#include <vector>

class DialogScript {
public:
    static void enable();
    // Disables and forgets every queued answer and recorded text.
    static void disable();
    static bool active();

    // MsgBoxQuery: true = OK (yes).
    static void queueQueryAnswer(bool yes);
    // SaveFileDialog (and the File Open dialog): the chosen path; an empty
    // path cancels.
    static void queueFilePath(const std::string& path);
    // EditTextDialog: the text the editor returns.
    static void queueEditText(const std::string& text);
    // Option sheets and ConfigManage: the modal result (1 = OK).
    static void queueSheetResult(int result);
    // Printer dialogs: a PDF file to print into; an empty path cancels.
    static void queuePrintFile(const std::string& pdfPath);

    // Answers taken by the dialogs (false / empty / 2 when none is queued).
    static bool takeQueryAnswer();
    static bool takeFilePath(std::string& path);
    static std::string takeEditText();
    static int takeSheetResult();
    static bool takePrintFile(std::string& pdfPath);

    // Every text shown by MsgBox, MsgBoxQuery and MsgBoxModeLess, in order.
    static void recordMessage(const std::string& text);
    static const std::vector<std::string>& messages();
    static void clearMessages();
};
