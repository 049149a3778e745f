/*
 * Turns whatever a handler throws into a message box. CallHandler just notes the text in its catch
 * clauses and opens the box after them, when the exception is already dealt with.
 */
#include "app/call_handler.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <exception>

namespace app {

void CallHandler(QWidget* window, const std::function<void()>& handler)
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
    ShowFailure(window, message);
}

void ShowFailure(QWidget* window, const QString& message)
{
    QMessageBox::critical(window, QGuiApplication::applicationDisplayName(), message);
}

} // namespace app
