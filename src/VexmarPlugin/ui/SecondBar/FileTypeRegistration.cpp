/*
 * Builds and parses the texts that tie project files to the program, without writing any of them
 * to the registry or to disk. openCommand quotes the program path and the placeholder;
 * desktopExecFromCommand takes such a command apart with splitCommandLine and rewrites its
 * arguments under the desktop entry's quoting rules, which gives the exec text that desktopEntry
 * expects. quoteCommandArgument and splitCommandLine must stay the inverse of each other, or a
 * registered command no longer reads back as the same arguments.
 */
#include "FileTypeRegistration.h"

#include "MorvaneFunctions.h"

#include <QDir>

namespace FileTypeRegistration {

const char *const ExtensionKey = "HKEY_CLASSES_ROOT\\.vxp\\";
const char *const IconKey = "HKEY_CLASSES_ROOT\\vxpFile\\DefaultIcon\\";
const char *const OpenKey = "HKEY_CLASSES_ROOT\\vxpFile\\Shell\\Open\\";
const char *const CommandKey = "HKEY_CLASSES_ROOT\\vxpFile\\Shell\\Open\\Command\\";
const char *const DefaultValueName = ".";
const char *const ProgId = "vxpFile";

const char *const MimeType = "application/x-quorvel-project";
// The type's name with a hyphen for the slash. mimePackage writes it as the icon's name, so the
// installed icon has to carry exactly this name.
const char *const MimeIconName = "application-x-quorvel-project";
const char *const AppIconName = "quorvel";
const char *const DesktopFileName = "quorvel.desktop";
const char *const MimePackageFileName = "quorvel-project.xml";

namespace {
// desktopExecFromCommand turns only an argument equal to this text into %f. Within a longer
// argument it counts as literal text: --file=%1 becomes --file=%%1.
const QString OpenPlaceholder = QStringLiteral("%1");

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A string value of a desktop entry: backslashes and control characters
// escaped, so that one line holds the whole value.
QString desktopStringValue(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

QString iconPath()
{
    return QDir::toNativeSeparators(korrin::GetTargetPathFile(QStringLiteral("VexmarTool.ico")));
}

QString openCommand(const QString &programPath)
{
    return quoteCommandArgument(QDir::toNativeSeparators(programPath)) + QLatin1Char(' ')
           + quoteCommandArgument(OpenPlaceholder);
}

QString quoteCommandArgument(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QStringList splitCommandLine(const QString &commandLine)
{
    QStringList arguments;
    QString current;
    // Set by an opening quote as well as by a plain character, so that "" yields an empty argument
    // while a run of blanks yields none.
    bool inArgument = false;
    bool quoted = false;
    for (int i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine.at(i);
        if (quoted) {
            // Before any other character, or at the end of the text, a backslash stands for
            // itself: "a\b" gives a\b.
            const QChar next = i + 1 < commandLine.size() ? commandLine.at(i + 1) : QChar();
            if (c == QLatin1Char('\\') && (next == QLatin1Char('"') || next == QLatin1Char('\\'))) {
                current += next;
                ++i;
            } else if (c == QLatin1Char('"')) {
                // The argument goes on until a blank, so quoted and bare pieces that touch are
                // joined: ab"c d" gives one argument, abc d.
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument has no blank after it to store it. Text whose quote is never closed also
    // ends up here, kept to its end.
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// Applies two layers of escapes, and their order matters. For /opt/a$b the dollar sign calls for
// quotes and a backslash, giving "/opt/a\$b"; desktopStringValue then doubles that backslash,
// giving "/opt/a\\$b", which a reader undoes in the reverse order.
QString desktopExecArgument(const QString &argument)
{
    // The desktop entry's reserved characters: an argument holding none of
    // them is written bare, since xdg-open without a desktop environment
    // takes Exec's first blank-separated word, quotes and all, as the program.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument written bare would vanish between the blanks, so it gets quotes too.
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);

    QString out = needsQuotes ? QStringLiteral("\"") : QString();
    for (const QChar c : argument) {
        if (needsQuotes
            && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
        // A literal percent sign is doubled, or it would read as a field code.
        if (c == QLatin1Char('%'))
            out += c;
    }
    if (needsQuotes)
        out += QLatin1Char('"');
    // The quoting rule applies after the string value's escapes are undone.
    return desktopStringValue(out);
}

QString desktopExecFromCommand(const QString &command)
{
    const QStringList arguments = splitCommandLine(command);
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return QString();
    QStringList exec;
    for (const QString &argument : arguments)
        exec.append(argument == OpenPlaceholder ? QStringLiteral("%f") : desktopExecArgument(argument));
    return exec.join(QLatin1Char(' '));
}

QString mimePackage(const QString &comment)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>%2</comment>\n"
               "    <sub-class-of type=\"application/xml\"/>\n"
               "    <icon name=\"%3\"/>\n"
               "    <glob pattern=\"*.vxp\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(QLatin1String(MimeType), xmlEscaped(comment), QLatin1String(MimeIconName));
}

// The texts go in through a single arg call, so a %1 or %f inside one of them is not taken for a
// marker. exec is inserted as it stands because desktopExecArgument has already escaped it;
// another pass would double its backslashes.
QString desktopEntry(const QString &name, const QString &exec, const QString &iconName,
                     const QString &windowClass)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Icon=%3\n"
                          "MimeType=%4;\n"
                          "StartupWMClass=%5\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n")
        .arg(desktopStringValue(name), exec, desktopStringValue(iconName),
             QLatin1String(MimeType), desktopStringValue(windowClass));
}

} // namespace FileTypeRegistration
