#include "app/history_menu.h"

#include "app/call_handler.h"
#include "app/picture_menu.h"
#include "app/shown_picture.h"
#include "app/tform1.h"
#include "app/window_history.h"

#include <QAction>
#include <QDateTime>
#include <QKeySequence>
#include <QMenu>

#include <functional>

using history::Favourites;
using history::HistoryEntry;
using history::PictureHistory;

namespace {

// A picture as the submenus name it: its seed or draws, its options and the
// time of day it was drawn or kept.
QString EntryText(const HistoryEntry& entry)
{
    const QString time = QDateTime::fromSecsSinceEpoch(entry.time).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    return HistoryMenu::tr("%1 · %2").arg(PictureDescription(entry.picture), time);
}

// Alt and an arrow on every platform, the keyboard's own key where it has
// one, and whatever else the platform binds to the command.
QList<QKeySequence> NavigationKeys(QKeyCombination altArrow, Qt::Key key, QKeySequence::StandardKey command)
{
    QList<QKeySequence> keys{QKeySequence(altArrow), QKeySequence(key)};
    for (const QKeySequence& platform : QKeySequence::keyBindings(command)) {
        if (!keys.contains(platform))
            keys.append(platform);
    }
    return keys;
}

void AddEntry(QMenu* menu, const HistoryEntry& entry, const std::function<void()>& draw)
{
    QAction* action = menu->addAction(EntryText(entry));
    QObject::connect(action, &QAction::triggered, menu, [draw] { CallHandler(draw); });
}

} // namespace

HistoryMenu::HistoryMenu(TForm1& form) : QObject(&form), form_(form)
{
    QMenu* menu = form.ContextMenu->Menu;
    QAction* first = menu->actions().value(0);
    Back = AddCommand(first, tr("Back"), &HistoryMenu::GoBack);
    Back->setShortcuts(NavigationKeys(Qt::ALT | Qt::Key_Left, Qt::Key_Back, QKeySequence::Back));
    Forward = AddCommand(first, tr("Forward"), &HistoryMenu::GoForward);
    Forward->setShortcuts(NavigationKeys(Qt::ALT | Qt::Key_Right, Qt::Key_Forward, QKeySequence::Forward));
    Recent = new QMenu(tr("Recent pictures"), menu);
    menu->insertMenu(first, Recent);
    menu->insertSeparator(first);
    Keep = AddCommand(first, tr("Keep"), &HistoryMenu::ToggleKeep);
    Keep->setCheckable(true);
    Keep->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Favourites = new QMenu(tr("Favourites"), menu);
    menu->insertMenu(first, Favourites);
    menu->insertSeparator(first);
    form.addActions({Back, Forward, Keep});
    connect(menu, &QMenu::aboutToShow, this, &HistoryMenu::UpdateCommands);
    connect(menu, &QMenu::aboutToHide, this, &HistoryMenu::EnableShortcuts);
    connect(Recent, &QMenu::aboutToShow, this, &HistoryMenu::FillRecent);
    connect(Favourites, &QMenu::aboutToShow, this, &HistoryMenu::FillFavourites);
}

QAction* HistoryMenu::AddCommand(QAction* before, const QString& text, void (HistoryMenu::*command)())
{
    auto* action = new QAction(text, form_.ContextMenu->Menu);
    form_.ContextMenu->Menu->insertAction(before, action);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, command] { CallHandler([this, command] { (this->*command)(); }); });
    return action;
}

void HistoryMenu::UpdateCommands()
{
    form_.History->ReloadKept();
    const PictureHistory& history = form_.History->History();
    const std::size_t count = history.Entries().size();
    const std::optional<std::size_t> shown = history.Shown();
    Back->setEnabled(shown ? *shown > 0 : count > 0);
    Forward->setEnabled(shown && *shown + 1 < count);
    Recent->setEnabled(count > 0);
    Keep->setEnabled(form_.ShownPicture().has_value());
    Keep->setChecked(form_.History->ShownIsKept());
    Favourites->setEnabled(!form_.History->Kept().Entries().empty());
}

// Greyed commands would not take their keys either; outside the menu each
// one does nothing where it has nothing to do.
void HistoryMenu::EnableShortcuts()
{
    for (QAction* command : {Back, Forward, Keep})
        command->setEnabled(true);
}

void HistoryMenu::FillRecent()
{
    Recent->clear();
    const std::vector<HistoryEntry>& entries = form_.History->History().Entries();
    const std::size_t listed = std::min<std::size_t>(entries.size(), RecentCount);
    for (std::size_t i = 0; i < listed; ++i) {
        const std::size_t index = entries.size() - 1 - i;
        AddEntry(Recent, entries[index], [this, index] { form_.History->DrawEntry(index); });
    }
}

void HistoryMenu::FillFavourites()
{
    Favourites->clear();
    const std::vector<HistoryEntry>& entries = form_.History->Kept().Entries();
    for (std::size_t index = 0; index < entries.size(); ++index)
        AddEntry(Favourites, entries[index], [this, index] { form_.History->DrawFavourite(index); });
}

void HistoryMenu::GoBack()
{
    form_.History->Back();
}

void HistoryMenu::GoForward()
{
    form_.History->Forward();
}

void HistoryMenu::ToggleKeep()
{
    Keep->setChecked(form_.History->ToggleKeep());
}
