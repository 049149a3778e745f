<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AnimationJob</name>
    <message>
        <source>Saving %1</source>
        <translation>Сохранение %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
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
        <translation>Включить или снять его для следующего рисунка</translation>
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
        <translation>Файл PNG, брошенный на окно</translation>
    </message>
    <message>
        <source>Draw the picture it keeps again</source>
        <translation>Нарисовать заново рисунок из файла</translation>
    </message>
    <message>
        <source>Esc, Alt+F4</source>
        <translation>Esc, Alt+F4</translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation>Закрыть окно</translation>
    </message>
    <message>
        <source>A picture is drawn in one go: clicks, keys and menu commands given while it grows are handled once it is finished.</source>
        <translation>Рисунок рисуется за один раз: щелчки, клавиши и команды меню, поданные во время рисования, выполняются, когда он готов.</translation>
    </message>
    <message>
        <source>Draws animated pictures of a quadratic map: its constant swept along a random segment, every orbit plotted in the colours of a hue ring. Click the picture for a new one.</source>
        <translation>Рисует анимированные картины квадратичного отображения: его константа пробегает случайный отрезок, каждая орбита рисуется цветами цветового круга. Щёлкните по рисунку, чтобы получить новый.</translation>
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
        <source>The check boxes change the next picture. selvanto-render draws the same pictures without a window; see man selvanto.</source>
        <translation>Флажки действуют на следующий рисунок. selvanto-render рисует те же рисунки без окна; см. man selvanto.</translation>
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
        <translation>Зерно %1</translation>
    </message>
    <message>
        <source>Draws %1</source>
        <translation>Выборки %1</translation>
    </message>
</context>
<context>
    <name>PictureMenu</name>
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
        <translation>Копировать зерно</translation>
    </message>
    <message>
        <source>Save animation…</source>
        <translation>Сохранить анимацию…</translation>
    </message>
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
</context>
<context>
    <name>QObject</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Произошла неизвестная ошибка.</translation>
    </message>
</context>
</TS>
