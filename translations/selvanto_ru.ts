<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Help</name>
    <message>
        <source>Left click on the picture, Enter, F5</source>
        <translation>Щелчок по рисунку, Enter, F5</translation>
    </message>
    <message>
        <source>Draw a new picture</source>
        <translation>Нарисовать новый рисунок</translation>
    </message>
    <message>
        <source>Click on a check box, Space on the focused one</source>
        <translation>Щелчок по флажку, пробел на флажке в фокусе</translation>
    </message>
    <message>
        <source>Tick or clear it for the next picture</source>
        <translation>Установить или снять его для следующего рисунка</translation>
    </message>
    <message>
        <source>Tab, arrow keys</source>
        <translation>Tab, стрелки</translation>
    </message>
    <message>
        <source>Move the focus between the check boxes</source>
        <translation>Перевести фокус между флажками</translation>
    </message>
    <message>
        <source>Right click on the picture</source>
        <translation>Правый щелчок по рисунку</translation>
    </message>
    <message>
        <source>Open the menu</source>
        <translation>Открыть меню</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save the picture as a PNG file</source>
        <translation>Сохранить рисунок в файл PNG</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Copy the picture to the clipboard</source>
        <translation>Скопировать рисунок в буфер обмена</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Show these keys</source>
        <translation>Показать эти клавиши</translation>
    </message>
    <message>
        <source>A PNG file dropped on the window</source>
        <translation>Файл PNG, перетащенный в окно</translation>
    </message>
    <message>
        <source>Draw the picture it keeps again</source>
        <translation>Нарисовать заново рисунок из файла</translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation>Закрыть окно</translation>
    </message>
    <message>
        <source>Extra formula: the next picture is drawn with four random shape coefficients instead of plain z² + c.</source>
        <translation>Дополнительная формула: следующий рисунок строится с четырьмя случайными коэффициентами формы вместо простого z² + c.</translation>
    </message>
    <message>
        <source>Intensify: the next picture takes twice as many steps, every orbit followed deeper.</source>
        <translation>Усилить расчёт: следующий рисунок строится за вдвое большее число шагов, каждая орбита прослеживается глубже.</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Draws animated pictures of a quadratic map: its constant swept along a random segment, every orbit plotted in the colours of a hue ring. Click the picture for a new one.</source>
        <translation>Создаёт анимированные рисунки квадратичного отображения: его константа пробегает случайный отрезок, каждая орбита выводится оттенками цветового круга. Щёлкните по рисунку, чтобы получить новый.</translation>
    </message>
    <message>
        <source>four random shape coefficients instead of plain z² + c.</source>
        <translation>четыре случайных коэффициента формы вместо простого z² + c.</translation>
    </message>
    <message>
        <source>twice as many steps, every orbit followed deeper.</source>
        <translation>вдвое больше шагов, каждая орбита прослеживается глубже.</translation>
    </message>
    <message>
        <source>Alt+Left, the Back key</source>
        <translation>Alt+Влево, клавиша «Назад»</translation>
    </message>
    <message>
        <source>Draw the picture before this one again</source>
        <translation>Снова нарисовать предыдущий рисунок</translation>
    </message>
    <message>
        <source>Alt+Right, the Forward key</source>
        <translation>Alt+Вправо, клавиша «Вперёд»</translation>
    </message>
    <message>
        <source>Draw the picture after this one again</source>
        <translation>Снова нарисовать следующий рисунок</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Keep the picture among the favourites, or no longer</source>
        <translation>Сохранить рисунок в избранном или убрать его оттуда</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>Full screen, or back to the window</source>
        <translation>Во весь экран или обратно в окно</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Leave full screen; in the window, close it</source>
        <translation>Выйти из полноэкранного режима; в окне — закрыть его</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
    <message>
        <source>As fast as possible, a picture is drawn in one go: clicks, keys and menu commands given while it grows are handled once it is finished. At a growth pace they are handled at once, and a new picture takes the place of the growing one.</source>
        <translation>При наибольшей скорости рисунок строится за один раз: щелчки, клавиши и команды меню, поданные, пока он растёт, выполняются после его завершения. При заданном темпе роста они выполняются сразу, и новый рисунок заменяет растущий.</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <source>Show every picture drawn, as thumbnails</source>
        <translation>Показать все нарисованные рисунки миниатюрами</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open a picture saved as a PNG file</source>
        <translation>Открыть рисунок, сохранённый в файле PNG</translation>
    </message>
    <message>
        <source>Quit, from the window, full screen or any of its boxes</source>
        <translation>Выйти — из окна, из полноэкранного режима или из любого его окошка</translation>
    </message>
    <message>
        <source>The check boxes change the next picture. selvanto-render draws the same pictures without a window; see %1.</source>
        <translation>Флажки действуют на следующий рисунок. selvanto-render рисует те же рисунки без окна; см. %1.</translation>
    </message>
</context>
<context>
    <name>PictureDescription</name>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>Seed %1</source>
        <translation>Начальное число %1</translation>
    </message>
    <message>
        <source>Draws %1</source>
        <translation>Случайные значения %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Произошла неизвестная ошибка.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>New picture</source>
        <translation>Новый рисунок</translation>
    </message>
    <message>
        <source>Open picture…</source>
        <translation>Открыть рисунок…</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>Открыть рисунок</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Рисунки PNG (*.png)</translation>
    </message>
</context>
<context>
    <name>app::ExportJob</name>
    <message>
        <source>Saving %1</source>
        <translation>Сохраняется %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>app::FirstStartHint</name>
    <message>
        <source>Right-click for the menu</source>
        <translation>Меню — по щелчку правой кнопкой</translation>
    </message>
</context>
<context>
    <name>app::GalleryCommands</name>
    <message>
        <source>Pictures…</source>
        <translation>Рисунки…</translation>
    </message>
</context>
<context>
    <name>app::GalleryWindow</name>
    <message>
        <source>Pictures</source>
        <translation>Рисунки</translation>
    </message>
    <message>
        <source>All pictures</source>
        <translation>Все рисунки</translation>
    </message>
    <message>
        <source>Kept pictures</source>
        <translation>Избранные рисунки</translation>
    </message>
    <message>
        <source>Seen on the screensaver</source>
        <translation>Показанные заставкой</translation>
    </message>
    <message>
        <source>%1: either</source>
        <translation>%1: любая</translation>
    </message>
    <message>
        <source>%1: on</source>
        <translation>%1: вкл.</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1: выкл.</translation>
    </message>
    <message>
        <source>Search by seed or time</source>
        <translation>Поиск по начальному числу или времени</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>В избранное</translation>
    </message>
    <message>
        <source>Remove from the history…</source>
        <translation>Удалить из истории…</translation>
    </message>
    <message>
        <source>Undo removal</source>
        <translation>Отменить удаление</translation>
    </message>
    <message>
        <source>Save as PNG files…</source>
        <translation>Сохранить в файлы PNG…</translation>
    </message>
    <message>
        <source>Copy seed</source>
        <translation>Копировать начальное число</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>Let go</source>
        <translation>Убрать из избранного</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation>
            <numerusform>%n рисунок</numerusform>
            <numerusform>%n рисунка</numerusform>
            <numerusform>%n рисунков</numerusform>
        </translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Вчера</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>В избранном</translation>
    </message>
    <message>
        <source>Remove from the history</source>
        <translation>Удаление из истории</translation>
    </message>
    <message numerus="yes">
        <source>Remove %n picture(s) from the history? Undo puts them back while this window is open.</source>
        <translation>
            <numerusform>Удалить %n рисунок из истории? Пока это окно открыто, его можно вернуть командой «Отменить удаление».</numerusform>
            <numerusform>Удалить %n рисунка из истории? Пока это окно открыто, их можно вернуть командой «Отменить удаление».</numerusform>
            <numerusform>Удалить %n рисунков из истории? Пока это окно открыто, их можно вернуть командой «Отменить удаление».</numerusform>
        </translation>
    </message>
    <message>
        <source>Save as PNG files into a folder</source>
        <translation>Сохранить в файлы PNG в папку</translation>
    </message>
</context>
<context>
    <name>app::HelpMenu</name>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>About Selvanto</source>
        <translation>О программе Selvanto</translation>
    </message>
    <message>
        <source>No finished picture</source>
        <translation>Нет готового рисунка</translation>
    </message>
</context>
<context>
    <name>app::HistoryMenu</name>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>Recent pictures</source>
        <translation>Недавние рисунки</translation>
    </message>
    <message>
        <source>Seen on the screensaver</source>
        <translation>Показанные заставкой</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>В избранное</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>Избранное</translation>
    </message>
    <message>
        <source>All kept pictures…</source>
        <translation>Все избранные рисунки…</translation>
    </message>
</context>
<context>
    <name>app::MessageLine</name>
    <message>
        <source>Another program holds the folder %1 locked. The pictures drawn and kept are written there once it lets go.</source>
        <translation>Папку %1 заблокировала другая программа. Нарисованные и сохранённые рисунки будут записаны туда, как только она её освободит.</translation>
    </message>
    <message>
        <source>The picture could not be kept: %1</source>
        <translation>Не удалось сохранить рисунок в избранном: %1</translation>
    </message>
    <message>
        <source>The picture could not be let go: %1</source>
        <translation>Не удалось убрать рисунок из избранного: %1</translation>
    </message>
</context>
<context>
    <name>app::PictureMenu</name>
    <message>
        <source>Save large picture</source>
        <translation>Сохранить большой рисунок</translation>
    </message>
    <message>
        <source>Size in pixels:</source>
        <translation>Размер в пикселях:</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>Save picture…</source>
        <translation>Сохранить рисунок…</translation>
    </message>
    <message>
        <source>Copy picture</source>
        <translation>Копировать рисунок</translation>
    </message>
    <message>
        <source>Copy seed</source>
        <translation>Копировать начальное число</translation>
    </message>
    <message>
        <source>Save animation…</source>
        <translation>Сохранить анимацию…</translation>
    </message>
    <message>
        <source>Save large picture…</source>
        <translation>Сохранить большой рисунок…</translation>
    </message>
    <message>
        <source>Save for this screen…</source>
        <translation>Сохранить для этого экрана…</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Сохранить рисунок</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Рисунки PNG (*.png)</translation>
    </message>
    <message>
        <source>Save animation</source>
        <translation>Сохранить анимацию</translation>
    </message>
    <message>
        <source>Animations (*.gif *.webp)</source>
        <translation>Анимации (*.gif *.webp)</translation>
    </message>
    <message>
        <source>An animation is saved as .gif or .webp, not as &apos;%1&apos;.</source>
        <translation>Анимация сохраняется как .gif или .webp, а не как «%1».</translation>
    </message>
    <message>
        <source>Save for this screen</source>
        <translation>Сохранить для этого экрана</translation>
    </message>
</context>
<context>
    <name>app::ViewingMenu</name>
    <message>
        <source>Full screen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Fill the window</source>
        <translation>Во всё окно</translation>
    </message>
    <message>
        <source>Growth pace</source>
        <translation>Темп роста</translation>
    </message>
    <message>
        <source>As fast as possible</source>
        <translation>Как можно быстрее</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Slideshow, %1 s between pictures</source>
        <translation>Слайд-шоу, %1 с между рисунками</translation>
    </message>
    <message>
        <source>Skip dull pictures</source>
        <translation>Пропускать скучные рисунки</translation>
    </message>
    <message>
        <source>…also for my clicks</source>
        <translation>…и для моих щелчков</translation>
    </message>
</context>
</TS>
