#pragma once

#include "picture_files/export_progress.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>

class QProgressDialog;
class QWidget;

namespace app {

// One file export on a worker thread, an animation or a large picture, with
// a progress dialog that can cancel it. The window goes on drawing
// meanwhile. A failure is shown in a message box; a cancelled export leaves
// no file.
class ExportJob final : public QObject
{
    Q_OBJECT

public:
    // Writes the file, telling progress and stopping with ExportCancelled
    // once cancel is raised; runs on the worker thread.
    using Export = std::function<void(const picture_files::ExportProgress& progress, const std::atomic<bool>& cancel)>;

    // Starts at once; the job deletes itself when the export has ended.
    ExportJob(Export work, const QString& fileName, QWidget* window);
    // Cancels an export still running and waits for it, so that the file is
    // never left half written when the window goes.
    ~ExportJob() override;

signals:
    // Emitted on the worker thread.
    void StepsDone(int done, int count);

private:
    void ShowProgress(const QString& fileName, QWidget* window);
    // Runs on the worker thread. Returns the failure's message; empty when
    // the file was written or the export cancelled.
    QString Run(const Export& work);
    void Finish();

    std::atomic<bool> cancel_{false};
    QPointer<QProgressDialog> dialog_;
    QFutureWatcher<QString> watcher_;
};

} // namespace app
