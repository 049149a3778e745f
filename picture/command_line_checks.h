#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace picture {

// The checks both programs make of their command lines, in the same words;
// each throws UsageError with the one line the program prints.

// An option as it is typed: "--seed", or "-o/--output" with every name.
QString Shown(const QCommandLineOption& option);

// An option that takes a value, with what it takes.
using ValuedOption = std::pair<const QCommandLineOption*, QString>;

// An option that takes a value, written on its own and followed by nothing
// or by what looks like another option, misses its value. No value starts
// with '-': seeds, counts, rates and draws are never negative, and a file
// whose name does can be given as ./-name. A negative number after it is
// refused as the value it was meant to be, in the words of a value out of
// range.
void RejectMissingValues(const QStringList& arguments, const std::vector<ValuedOption>& valued);

// Each option counts once: a second --seed or -o would silently overrule
// the first.
void RejectRepeated(const QCommandLineParser& parser, const std::vector<const QCommandLineOption*>& options);

// The parser's own messages for a malformed command line, with the option
// spelt as it is typed.
[[noreturn]] void RejectUnparsed(const QCommandLineParser& parser);

// The parser's help with the program's name in its usage line, where the
// parser would put the path it was started by, or nothing before there is
// an application object.
QString HelpTextOf(const QCommandLineParser& parser, const QString& program);

} // namespace picture
