/*
 * Runs export work, handed over as a function, on a pool thread and shows its progress. Control
 * goes from the constructor to Run on the worker and back to Finish on the window's thread, with
 * the failure text as the future's result. The work reports through StepsDone and learns of a
 * cancel from cancel_.
 */
#include "app/export_job.h"

#include "app/call_handler.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

using picture_files::ExportCancelled;

namespace app {

ExportJob::ExportJob(Export work, const QString& fileName, QWidget* window) : QObject(window)
{
    ShowProgress(fileName, window);
    connect(&watcher_, &QFutureWatcher<QString>::finished, this, &ExportJob::Finish);
    watcher_.setFuture(QtConcurrent::run([this, work = std::move(work)] { return Run(work); }));
}

ExportJob::~ExportJob()
{
    // The work uses this job's flag and signal, so the job must outlive it: raise the flag, wait,
    // and then let the members go.
    cancel_ = true;
    watcher_.waitForFinished();
    delete dialog_;
}

void ExportJob::Finish()
{
    delete dialog_;
    deleteLater();
    const QString failure = watcher_.result();
    if (!failure.isEmpty())
        ShowFailure(qobject_cast<QWidget*>(parent()), failure);
}

void ExportJob::ShowProgress(const QString& fileName, QWidget* window)
{
    dialog_ = new QProgressDialog(tr("Saving %1").arg(QFileInfo(fileName).fileName()), tr("Cancel"), 0, 0, window);
    dialog_->setWindowTitle(QGuiApplication::applicationDisplayName());
    // The window stays usable while the animation is written.
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    connect(dialog_, &QProgressDialog::canceled, this, [this] { cancel_ = true; });
    // The dialog is the context object, so the lambda runs on the dialog's thread and the
    // connection ends with it.
    connect(this, &ExportJob::StepsDone, dialog_, [dialog = dialog_](int done, int count) {
        dialog->setMaximum(count);
        dialog->setValue(done);
    });
    dialog_->show();
}

QString ExportJob::Run(const Export& work)
{
    try {
        work([this](int done, int count) { emit StepsDone(done, count); }, cancel_);
    } catch (const ExportCancelled&) {
    } catch (const std::exception& failure) {
        return QString::fromLocal8Bit(failure.what());
    }
    return {};
}

} // namespace app
