#pragma once
// ReplayDriver: plays parsed scenario steps against a running App and prints the transcript
// (screens shown and hidden, every message, every step) to standard output.
//
// Steps run one by one from the event loop, each scheduled before the previous one runs, so a
// step that opens a modal window (a message box, a modal screen) lets the following steps run
// inside that window's loop. When the run ends before the scenario does, the remaining steps
// run after the event loop has returned. finish() gives the exit status: 0 when every
// expectation was met, 1 at the first unmet one (named by its line), which stops the program.
#include "scenario.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class App;
class QWidget;

class ReplayDriver : public QObject {
public:
    ReplayDriver(App& app, std::vector<ScenarioStep> steps);

    // Schedules the first step; call before the event loop starts.
    void start();
    // Runs the steps left after the event loop has returned; returns the exit status.
    int finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Says in the log when a page of `screen` has loaded or failed.
    void followPages(QWidget& screen);
    void runNext();
    // Runs one step: an input (click, type, choose, mark, key, close, activate, save, wait,
    // answer) or an expectation, each by the function of its kind below.
    void run(const ScenarioStep& step);

    void clickControl(const ScenarioStep& step);
    void typeInto(const ScenarioStep& step);
    void chooseItem(const ScenarioStep& step);
    void markOrUnmark(const ScenarioStep& step);
    void pressKey(const ScenarioStep& step);
    void activateScreen(const ScenarioStep& step);
    void saveImage(const ScenarioStep& step);
    void answerQuestion(const ScenarioStep& step);

    void expectVisibility(const ScenarioStep& step);
    void expectText(const ScenarioStep& step);
    void expectMessage(const ScenarioStep& step, const std::optional<QString>& open);
    void expectFile(const ScenarioStep& step);
    void expectPage(const ScenarioStep& step);
    void expectTrajectory(const ScenarioStep& step);
    // Waits, with the event loop running, until the page view's page has loaded, then checks
    // its text and runs the next step.
    void checkPageText(const ScenarioStep& step, QDeadlineTimer deadline);
    [[noreturn]] void fail(const ScenarioStep& step, const std::string& reason);
    QWidget* screenOf(const ScenarioStep& step);
    QWidget* controlOf(const ScenarioStep& step);

    App& app_;
    std::vector<ScenarioStep> steps_;
    std::size_t next_ = 0;
};
