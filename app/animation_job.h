#pragma once

#include "animation_export.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>

#include <atomic>

class QProgressDialog;
class QWidget;

// One animation export on a worker thread, with a progress dialog that can
// cancel it. The window goes on drawing meanwhile. A failure is shown in a
// message box; a cancelled export leaves no file.
class AnimationJob final : public QObject
{
    Q_OBJECT

public:
    // Starts at once; the job deletes itself when the export has ended.
    AnimationJob(const AnimationRequest& request, const QString& fileName, QWidget* window);
    // Cancels an export still running and waits for it, so that the file is
    // never left half written when the window goes.
    ~AnimationJob() override;

signals:
    // Emitted on the worker thread.
    void FramesDone(int done, int count);

private:
    void ShowProgress(const QString& fileName, QWidget* window);
    // Runs on the worker thread. Returns the failure's message; empty when
    // the file was written or the export cancelled.
    QString Export(const AnimationRequest& request, const QString& fileName);
    void Finish();

    std::atomic<bool> cancel_{false};
    QPointer<QProgressDialog> dialog_;
    QFutureWatcher<QString> watcher_;
};
