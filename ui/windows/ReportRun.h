#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <memory>

#include "calc/Report.h"
#include "store/LiveSettings.h"
#include "store/NameTable.h"
#include "store/ProgramFolder.h"
#include "store/Result.h"

namespace ui {

// What a report reads, taken when it starts: the windows may change the originals meanwhile.
struct ReportSnapshot {
    store::NameTable names;
    bool nameListHasEntries = true;
    calc::ReportInput input;
    store::LiveSettings live;
    store::Folder program;
};

// One personal report built in a worker thread over its snapshot. The abort flag is atomic; the
// progress, the hiding of the abort button and the end come back as queued signals to the
// thread that created the run.
class ReportRun final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportRun)

public:
    explicit ReportRun(ReportSnapshot snapshot, QObject* parent = nullptr);
    // Asks the worker to stop and waits for it.
    ~ReportRun() override;

    void start();
    // Sets the abort flag; the search tests it every few lines.
    void abort();
    bool abortFlag() const;
    bool running() const { return m_watcher.isRunning(); }
    // The page, or the error that stopped the report; valid after finished().
    store::Result<calc::ReportPage> takePage();

signals:
    void progressAdvanced(int step);
    // A stopped search hides the abort button.
    void abortHidden();
    void finished();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QFutureWatcher<void> m_watcher;
};

}  // namespace ui
