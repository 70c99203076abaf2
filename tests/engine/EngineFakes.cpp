/*
 * FakeRunView stands in for the build's run view and records every call into maps and vectors that
 * the tests read afterwards. Optional hooks let a test react to texts, ranges, file progress and
 * questions as they happen. Questions and dialogs take their answers from scripted queues, front
 * first. One mutex guards all recorded state, and EndRun signals a condition variable so that
 * WaitForEnd can block the test thread until the worker thread finishes.
 */
#include "EngineFakes.h"

#include <chrono>

namespace velmora::test {

void FakeRunView::SetProgressRange(int id, int maximum)
{
    // Hooks run before the lock is taken, so a hook may call back into this view without
    // deadlocking on the non-recursive mutex.
    if (onRange)
        onRange(id, maximum);
    std::lock_guard lock(mutex_);
    ranges[id] = maximum;
}

void FakeRunView::SetProgressPos(int id, int position)
{
    // Only the file bar's positions reach onFileProgress. Every id is still recorded.
    if (id == ids::build::kFileBar && onFileProgress)
        onFileProgress(position);
    std::lock_guard lock(mutex_);
    positions[id] = position;
}

void FakeRunView::SetText(int id, const wxString& text)
{
    if (onText)
        onText(id, text);
    std::lock_guard lock(mutex_);
    texts[id] = text;
}

void FakeRunView::ShowMessage(const wxString& text, const wxString& caption, MessageIcon icon)
{
    std::lock_guard lock(mutex_);
    messages.push_back({text, caption, icon});
}

CheckBoxAnswer FakeRunView::AskWithCheckBox(const wxString& text, const wxString&, const wxString&)
{
    if (onQuestion)
        onQuestion(text);
    std::lock_guard lock(mutex_);
    questions.push_back(text);
    // When the script is exhausted, a default-constructed answer is returned.
    if (checkBoxAnswers.empty())
        return CheckBoxAnswer{};
    const CheckBoxAnswer answer = checkBoxAnswers.front();
    checkBoxAnswers.pop_front();
    return answer;
}

NewNameAnswer FakeRunView::AskNewName(const NewNameRequest& request)
{
    std::lock_guard lock(mutex_);
    nameRequests.push_back(request);
    if (newNameAnswers.empty())
        return NewNameAnswer{};
    const NewNameAnswer answer = newNameAnswers.front();
    newNameAnswers.pop_front();
    return answer;
}

OwnerPasswordAnswer FakeRunView::AskOwnerPassword(const OwnerPasswordRequest& request)
{
    std::lock_guard lock(mutex_);
    // Only the file path of each request is kept.
    passwordRequests.push_back(request.filePath);
    if (passwordAnswers.empty())
        return OwnerPasswordAnswer{};
    const OwnerPasswordAnswer answer = passwordAnswers.front();
    passwordAnswers.pop_front();
    return answer;
}

void FakeRunView::SetTrayTip(const wxString& tip)
{
    std::lock_guard lock(mutex_);
    trayTips.push_back(tip);
}

void FakeRunView::Reset()
{
    // Scripted answers and hooks are left as they are, so a test can queue them before resetting.
    std::lock_guard lock(mutex_);
    messages.clear();
    questions.clear();
    nameRequests.clear();
    passwordRequests.clear();
    texts.clear();
    positions.clear();
    ranges.clear();
    trayTips.clear();
    endRuns = 0;
}

void FakeRunView::EndRun()
{
    {
        // The counter changes under the lock so that the waiter's predicate sees it. The
        // notification follows once the lock is released.
        std::lock_guard lock(mutex_);
        ++endRuns;
    }
    ended_.notify_all();
}

bool FakeRunView::WaitForEnd(int seconds)
{
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wakeups and an EndRun that came before the wait started. The
    // call returns false if the time runs out first.
    return ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return endRuns > 0; });
}

}  // namespace velmora::test
