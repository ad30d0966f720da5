/*
 * Holds the queued answers and recorded messages in one process-wide state, read first-in,
 * first-out.
 */
#include "dialogs/DialogScript.h"

namespace {

struct ScriptState {
    bool active = false;
    std::deque<bool> queries;
    std::deque<std::string> filePaths;
    std::deque<std::string> editTexts;
    std::deque<int> sheetResults;
    std::deque<std::string> printFiles;
    std::vector<std::string> messages;
};

ScriptState& state()
{
    static ScriptState s;
    return s;
}

// On an empty queue, out is left unchanged, so the caller's preset value becomes the default
// answer.
template <typename T>
bool takeFront(std::deque<T>& queue, T& out)
{
    if (queue.empty())
        return false;
    out = queue.front();
    queue.pop_front();
    return true;
}

} // namespace

void DialogScript::enable()
{
    state().active = true;
}

void DialogScript::disable()
{
    // Resets everything, including active, in one assignment.
    state() = ScriptState{};
}

bool DialogScript::active()
{
    return state().active;
}

void DialogScript::queueQueryAnswer(bool yes)
{
    state().queries.push_back(yes);
}

void DialogScript::queueFilePath(const std::string& path)
{
    state().filePaths.push_back(path);
}

void DialogScript::queueEditText(const std::string& text)
{
    state().editTexts.push_back(text);
}

void DialogScript::queueSheetResult(int result)
{
    state().sheetResults.push_back(result);
}

void DialogScript::queuePrintFile(const std::string& pdfPath)
{
    state().printFiles.push_back(pdfPath);
}

bool DialogScript::takeQueryAnswer()
{
    bool yes = false;
    takeFront(state().queries, yes);
    return yes;
}

bool DialogScript::takeFilePath(std::string& path)
{
    std::string p;
    // A queued empty path is treated like a missing one: the dialog is cancelled.
    if (!takeFront(state().filePaths, p) || p.empty()) {
        path.clear();
        return false;
    }
    path = p;
    return true;
}

std::string DialogScript::takeEditText()
{
    std::string text;
    takeFront(state().editTexts, text);
    return text;
}

int DialogScript::takeSheetResult()
{
    // With nothing queued, 2 is returned as if the dialog had been closed without OK.
    int result = 2;
    takeFront(state().sheetResults, result);
    return result;
}

bool DialogScript::takePrintFile(std::string& pdfPath)
{
    std::string p;
    if (!takeFront(state().printFiles, p) || p.empty()) {
        pdfPath.clear();
        return false;
    }
    pdfPath = p;
    return true;
}

void DialogScript::recordMessage(const std::string& text)
{
    state().messages.push_back(text);
}

const std::vector<std::string>& DialogScript::messages()
{
    return state().messages;
}

void DialogScript::clearMessages()
{
    state().messages.clear();
}
