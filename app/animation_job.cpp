/*
 * Exports one animation on a pool thread while a progress dialog follows it on the window's
 * thread. The constructor builds the dialog, connects the watcher and then starts the work;
 * cancel_ is raised by the dialog or the destructor and handed to the export. The worker's result
 * is a string, which Finish reads once the watcher reports the end.
 */
#include "animation_job.h"

#include "call_handler.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

AnimationJob::AnimationJob(const AnimationRequest& request, const QString& fileName, QWidget* window)
    : QObject(window)
{
    ShowProgress(fileName, window);
    connect(&watcher_, &QFutureWatcher<QString>::finished, this, &AnimationJob::Finish);
    watcher_.setFuture(QtConcurrent::run([this, request, fileName] { return Export(request, fileName); }));
}

AnimationJob::~AnimationJob()
{
    cancel_ = true;
    watcher_.waitForFinished();
    delete dialog_;
}

void AnimationJob::Finish()
{
    delete dialog_;
    // Deletion waits until control is back in the event loop, so watcher_ can still be read below.
    deleteLater();
    const QString failure = watcher_.result();
    if (!failure.isEmpty())
        ShowFailure(failure);
}

void AnimationJob::ShowProgress(const QString& fileName, QWidget* window)
{
    // The range 0 to 0 shows a busy bar until the first FramesDone brings the real count.
    dialog_ = new QProgressDialog(tr("Saving %1").arg(QFileInfo(fileName).fileName()), tr("Cancel"), 0, 0, window);
    dialog_->setWindowTitle(QGuiApplication::applicationDisplayName());
    // The window stays usable while the animation is written.
    dialog_->setWindowModality(Qt::NonModal);
    // A dialog that closed or reset itself at the maximum could go before the worker has returned;
    // Finish ends it instead.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    connect(dialog_, &QProgressDialog::canceled, this, [this] { cancel_ = true; });
    connect(this, &AnimationJob::FramesDone, dialog_, [dialog = dialog_](int done, int count) {
        dialog->setMaximum(count);
        dialog->setValue(done);
    });
    dialog_->show();
}

QString AnimationJob::Export(const AnimationRequest& request, const QString& fileName)
{
    try {
        ExportAnimation(
            request, fileName, [this](int done, int count) { emit FramesDone(done, count); }, cancel_);
    } catch (const ExportCancelled&) {
    } catch (const std::exception& failure) {
        return QString::fromLocal8Bit(failure.what());
    }
    return {};
}
