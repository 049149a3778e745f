#include "app/call_handler.h"

#include "app/tform1.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <exception>

void CallHandler(const std::function<void()>& handler)
{
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QObject::tr("An unknown error occurred.");
    }
    ShowFailure(message);
}

void ShowFailure(const QString& message)
{
    QMessageBox::critical(Form1, QGuiApplication::applicationDisplayName(), message);
}
