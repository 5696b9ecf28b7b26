#pragma once

#include <QString>
#include <QStringList>

// The project file type "*.vxp" as the program registers it: the keys and
// values of the file-type registry, and the text forms that the desktop's
// own databases need.
namespace FileTypeRegistration {

// Registry keys, each holding its entry as the key's default value ".".
extern const char *const ExtensionKey; // "HKEY_CLASSES_ROOT\.vxp\"
extern const char *const IconKey;      // "HKEY_CLASSES_ROOT\vxpFile\DefaultIcon\"
extern const char *const OpenKey;      // "HKEY_CLASSES_ROOT\vxpFile\Shell\Open\"
extern const char *const CommandKey;   // "HKEY_CLASSES_ROOT\vxpFile\Shell\Open\Command\"
extern const char *const DefaultValueName; // "."
extern const char *const ProgId;           // "vxpFile"

// The desktop's names for the type.
extern const char *const MimeType;      // "application/x-quorvel-project"
extern const char *const MimeIconName;  // "application-x-quorvel-project"
extern const char *const AppIconName;   // "quorvel"
extern const char *const DesktopFileName; // "quorvel.desktop"
extern const char *const MimePackageFileName; // "quorvel-project.xml"

// The icon entry: the full native path of "VexmarTool.ico" in the program folder.
QString iconPath();

// The open command for a program: the program's native path as one quoted
// argument, a blank and "%1" quoted.
QString openCommand(const QString &programPath);

// One argument of a command line, in double quotes; a quote or a backslash in
// it is escaped with a backslash so that splitCommandLine gets it back.
QString quoteCommandArgument(const QString &argument);

// Splits a command line into its arguments: blanks separate them, double
// quotes group, and inside quotes \" and \\ stand for " and \.
QStringList splitCommandLine(const QString &commandLine);

// One argument of a desktop entry's Exec key, in double quotes only when it
// holds a reserved character (or is empty), with the quoting rules' escapes
// inside them and a literal % doubled, then escaped as a string value, ready
// to be written into the file.
QString desktopExecArgument(const QString &argument);

// The Exec value for a registered open command: the "%1" placeholder becomes
// the desktop's %f, every other argument is quoted. Empty when the command
// names no program.
QString desktopExecFromCommand(const QString &command);

// The contents of the shared-mime-info package that declares the type.
QString mimePackage(const QString &comment);

// The contents of the desktop entry that opens project files. windowClass is
// the class of the program's windows, so that a task bar shows them under the
// entry's name.
QString desktopEntry(const QString &name, const QString &exec, const QString &iconName,
                     const QString &windowClass);

} // namespace FileTypeRegistration
