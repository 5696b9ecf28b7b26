// Build tool: prints an HTML document to a PDF file (A4, with page numbers).
//
//     HtmlToPdf input.html output.pdf
//
// The PDF is written beside the output under a temporary name and moved into
// place, so a failed run never leaves a broken manual behind.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: HtmlToPdf input.html output.pdf\n");
        return 2;
    }
    QFile input(arguments.at(1));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const QString html = QString::fromUtf8(input.readAll());

    const QString output = arguments.at(2);
    const QString partial = output + QStringLiteral(".part");
    QFile::remove(partial);

    QTextDocument document;
    document.setHtml(html);
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(partial);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter));
    printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
    printer.setCreator(QStringLiteral("Quorvel"));
    document.print(&printer);
    // The printer writes the file when it is done with it.
    printer.setOutputFileName(QString());

    if (QFileInfo(partial).size() == 0) {
        std::fprintf(stderr, "printing %s failed\n", qPrintable(output));
        QFile::remove(partial);
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
