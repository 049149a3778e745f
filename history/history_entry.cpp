/*
 * Turns a picture's recipe and time into one checksummed line and back, and tells whether two
 * recipes mean the same picture. EntryLine joins the origin, options and time and adds a checksum
 * of that text; ParseEntryLine tests the checksum before it looks at the fields. A seed stands for
 * its draws: KeptRecipe leaves them out and WithDraws makes them again from the seed.
 */
#include "history/history_entry.h"

#include "picture/draws_list.h"
#include "generator/seeded_random.h"
#include "picture/usage_error.h"
#include "generator/utc_clock.h"

#include <QString>
#include <QStringList>

using generator::DrawBounds;
using generator::MillisecondsPerDay;
using generator::RunOptions;
using generator::SeededRandom;
using picture::ParseDrawsList;
using picture::PictureRecipe;
using picture::UsageError;

namespace history {

namespace {

constexpr char DrawsMark = 'd';

QByteArray OptionsField(RunOptions options)
{
    QByteArray field;
    if (options.extraFormula)
        field += 'x';
    if (options.intensify)
        field += 'i';
    return field.isEmpty() ? QByteArray("-") : field;
}

std::optional<RunOptions> ParseOptions(QByteArrayView field)
{
    // Whole fields are compared, so "ix" or an empty field is refused: the one accepted order is
    // the one OptionsField writes.
    for (const auto& [text, options] : {std::pair{"-", RunOptions{false, false}}, std::pair{"x", RunOptions{true, false}},
                                        std::pair{"i", RunOptions{false, true}}, std::pair{"xi", RunOptions{true, true}}}) {
        if (field == QByteArrayView(text))
            return options;
    }
    return std::nullopt;
}

QByteArray OriginField(const PictureRecipe& picture)
{
    if (picture.seed)
        return QByteArray::number(*picture.seed);
    QByteArray field(1, DrawsMark);
    for (std::size_t i = 0; i < picture.draws.size(); ++i) {
        if (i > 0)
            field += ',';
        field += QByteArray::number(picture.draws[i]);
    }
    return field;
}

// Every field is checked as strictly as the command line checks it, so a
// line whose damage happens to keep its checksum still cannot draw nonsense.
bool ParseOrigin(QByteArrayView field, PictureRecipe& picture)
{
    if (field.startsWith(DrawsMark)) {
        try {
            picture.draws = ParseDrawsList(QString::fromLatin1(field.sliced(1)), picture.options);
        } catch (const UsageError&) {
            return false;
        }
        return true;
    }
    // Digits are checked here because toUInt alone would also take a sign or spaces. Eight digits
    // are enough for the largest seed, 86399999; 86400000 passes this test and fails the range
    // check below.
    bool ok = !field.isEmpty() && field.size() <= 8;
    for (const char digit : field)
        ok = ok && digit >= '0' && digit <= '9';
    const std::uint32_t seed = ok ? field.toUInt(&ok) : 0;
    if (!ok || seed >= MillisecondsPerDay)
        return false;
    picture.seed = seed;
    return true;
}

QByteArray Checksum(QByteArrayView text)
{
    // Padded to four digits because ParseEntryLine compares the checksum as text: 0xb7e has to
    // read "0b7e".
    return QByteArray::number(qChecksum(text), 16).rightJustified(4, '0');
}

} // namespace

PictureRecipe KeptRecipe(const PictureRecipe& picture)
{
    PictureRecipe kept = picture;
    if (kept.seed)
        kept.draws.clear();
    return kept;
}

PictureRecipe WithDraws(const PictureRecipe& picture)
{
    PictureRecipe replayable = picture;
    if (picture.seed) {
        SeededRandom random(*picture.seed);
        random.Reseed();
        replayable.draws.clear();
        // One draw per bound, in the order DrawBounds lists them for this recipe's options;
        // another order would give other draws.
        for (const int bound : DrawBounds(picture.options))
            replayable.draws.push_back(random.Random(bound));
    }
    return replayable;
}

bool SamePicture(const PictureRecipe& first, const PictureRecipe& second)
{
    // Reduced first, so that a seeded recipe equals itself with its draws filled in. A seeded
    // recipe never equals one that has draws and no seed, even if the draws agree.
    const PictureRecipe a = KeptRecipe(first);
    const PictureRecipe b = KeptRecipe(second);
    return a.options.extraFormula == b.options.extraFormula && a.options.intensify == b.options.intensify
        && a.seed == b.seed && a.draws == b.draws;
}

QByteArray EntryLine(const HistoryEntry& entry)
{
    const QByteArray text = OriginField(entry.picture) + ' ' + OptionsField(entry.picture.options) + ' '
        + QByteArray::number(static_cast<qint64>(entry.time));
    return text + ' ' + Checksum(text) + '\n';
}

std::optional<HistoryEntry> ParseEntryLine(QByteArrayView line)
{
    if (line.size() > MaxEntryLineBytes)
        return std::nullopt;
    // In "43200000 xi 1766016000 5d1c" the last space is at 22, so the first 22 bytes are checked;
    // the options then start after the space at 8 and the time after the one at 11.
    const qsizetype checksumAt = line.lastIndexOf(' ');
    if (checksumAt < 0 || line.sliced(checksumAt + 1) != Checksum(line.first(checksumAt)))
        return std::nullopt;
    const QByteArrayView text = line.first(checksumAt);
    const qsizetype optionsAt = text.indexOf(' ');
    const qsizetype timeAt = optionsAt < 0 ? -1 : text.indexOf(' ', optionsAt + 1);
    if (timeAt < 0 || text.indexOf(' ', timeAt + 1) >= 0)
        return std::nullopt;
    const std::optional<RunOptions> options = ParseOptions(text.sliced(optionsAt + 1, timeAt - optionsAt - 1));
    bool timeOk = false;
    HistoryEntry entry;
    entry.time = text.sliced(timeAt + 1).toLongLong(&timeOk);
    if (!options || !timeOk)
        return std::nullopt;
    // Set before ParseOrigin, which checks a list of draws against these options.
    entry.picture.options = *options;
    if (!ParseOrigin(text.first(optionsAt), entry.picture))
        return std::nullopt;
    return entry;
}

} // namespace history
