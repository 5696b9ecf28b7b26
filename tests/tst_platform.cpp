#include "GenericDS.h"
#include "MorvaneFunctions.h"
#include "ShareTools.h"
#include "TestedConnect.h"
#include "UiSingleton.h"
#include "BaseDialog.h"
#include "WarningDlg.h"
#include "ToolApplicationHull.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Counted : korrin::UiSingleton<Counted>
{
    int value = 42;
};
} // namespace

class TstPlatform : public QObject
{
    Q_OBJECT

private slots:
    void genericDsRoundTrip();
    void genericDsMissingPartsReadEmpty();
    void genericDsSaveIsAtomic();
    void singletonIsShared();
    void qualifiedFunctionName_data();
    void qualifiedFunctionName();
    void failedConnectionIsReported();
    void targetPathOverride();
    void degreeSignFromCodePage936();
    void baseDialogExecHandler();
    void baseDialogTakesDesignerLayout();
    void warningHandler();
    void shellFindsSetupFileInAnyCase();
};

void TstPlatform::genericDsRoundTrip()
{
    QTemporaryDir dir;
    korrin::GenericDS root;
    QVERIFY(root.CreateASRoot("DrovVexmarTool"));
    korrin::GenericDS cameras = root.CreateChild("Cameras");
    cameras.CreateChild("Camera").SetValue("first");
    cameras.CreateChild("Camera").SetValue("a < b & \"c\"");
    const QString path = dir.filePath("p.xml");
    QVERIFY(root.SaveXML(path));

    korrin::GenericDS loaded;
    QVERIFY(loaded.loadXML(path));
    QCOMPARE(loaded.GetName(), QStringLiteral("DrovVexmarTool"));
    korrin::GenericDS list = loaded.GetChildByName("Cameras");
    QCOMPARE(list.GetChildrenCount(), 2);
    QCOMPARE(list.GetChild(1).GetValue(), QStringLiteral("a < b & \"c\""));
    // A second handle shares the element.
    korrin::GenericDS alias = list;
    alias.CreateChild("Camera");
    QCOMPARE(list.GetChildrenCount(), 3);
}

void TstPlatform::genericDsMissingPartsReadEmpty()
{
    korrin::GenericDS store;
    QVERIFY(!store.loadXML("/nonexistent/Setup.xml"));
    QString value = "x";
    store.GetChildByName("Translator").GetChildByName("Value").GetValue(value);
    QVERIFY(value.isEmpty());
    QCOMPARE(value.toInt(), 0);
    QCOMPARE(store.GetChild(5).GetValue(), QString());

    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.xml"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<Setup><Translator>");
    broken.close();
    QVERIFY(!store.loadXML(broken.fileName()));
}

void TstPlatform::genericDsSaveIsAtomic()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.xml");
    korrin::GenericDS first;
    first.CreateASRoot("Root");
    first.CreateChild("A").SetValue("1");
    QVERIFY(first.SaveXML(path));
    // A save into a folder that does not exist fails and writes nothing.
    QVERIFY(!first.SaveXML(dir.filePath("missing/keep.xml")));
    korrin::GenericDS again;
    QVERIFY(again.loadXML(path));
    QCOMPARE(again.GetChildByName("A").GetValue(), QStringLiteral("1"));
}

void TstPlatform::singletonIsShared()
{
    Counted *a = korrin::UiSingleton<Counted>::instance();
    Counted *b = korrin::UiSingleton<Counted>::instance();
    QVERIFY(a);
    QCOMPARE(a, b);
    QCOMPARE(a->value, 42);
}

void TstPlatform::qualifiedFunctionName_data()
{
    QTest::addColumn<QString>("pretty");
    QTest::addColumn<QString>("expected");
    QTest::newRow("member") << "void VexmarWidget::connection()" << "VexmarWidget::connection";
    QTest::newRow("namespace") << "bool korrin::Widget::init(int, const QString&)"
                               << "korrin::Widget::init";
    QTest::newRow("template return") << "QVector<QPair<int, int> > Model::rows() const"
                                     << "Model::rows";
    QTest::newRow("constructor") << "VexmarTool::VexmarTool(QWidget*)" << "VexmarTool::VexmarTool";
    QTest::newRow("free") << "int main(int, char**)" << "main";
}

void TstPlatform::qualifiedFunctionName()
{
    QFETCH(QString, pretty);
    QFETCH(QString, expected);
    QCOMPARE(TestedConnect::qualifiedFunctionName(pretty.toLatin1().constData()), expected);
}

void TstPlatform::failedConnectionIsReported()
{
#ifndef QT_NO_DEBUG
    QSKIP("a debug build asserts on a failed connection");
#else
    QObject sender;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: No such signal.*"));
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("^connect failure! .*tst_platform\\.cpp:\\d+ in "
                                            "TstPlatform::failedConnectionIsReported$"));
    QVERIFY(!VX_CONNECT(&sender, SIGNAL(noSuchSignal()), &sender, SLOT(deleteLater())));
    QVERIFY(VX_CONNECT(&sender, SIGNAL(objectNameChanged(QString)), &sender, SLOT(deleteLater())));
#endif
}

void TstPlatform::targetPathOverride()
{
    QTemporaryDir dir;
    korrin::SetTargetPath(dir.path());
    QCOMPARE(korrin::GetTargetPath(), dir.path() + "/");
    QCOMPARE(korrin::GetTargetPathFile("Setup.xml"), dir.path() + "/Setup.xml");
    korrin::SetTargetPath(QString());
    QCOMPARE(korrin::GetTargetPath(), QCoreApplication::applicationDirPath() + "/");
}

void TstPlatform::degreeSignFromCodePage936()
{
    QCOMPARE(korrin::ConvertToUnicode(QByteArray("\xA1\xE3"), nullptr), QString(QChar(0x00B0)));
}

void TstPlatform::baseDialogExecHandler()
{
    korrin::BaseDialog dialog(false, true, false, false, true, true, true);
    dialog.setTitle("Hint");
    QSignalSpy accepted(&dialog, SIGNAL(accepted()));
    QSignalSpy cancelled(&dialog, SIGNAL(signalCancelButtonClicked()));
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *d) {
        d->cancelButton()->click();
        return d->result();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(accepted.count(), 0);
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *d) {
        d->okButton()->click();
        return d->result();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(accepted.count(), 1);
    korrin::BaseDialog::setExecHandler({});
    QCOMPARE(dialog.title(), QStringLiteral("Hint"));
}

void TstPlatform::baseDialogTakesDesignerLayout()
{
    korrin::BaseDialog dialog(false, false, false, false, true, false, false);
    QWidget *form = dialog.getSetupUiWidget();
    QVERIFY(form);
    QVERIFY(!form->layout());
    auto *layout = new QVBoxLayout(form);
    QCOMPARE(form->layout(), layout);
    QCOMPARE(dialog.getSetupUiWidget(), form);
}

void TstPlatform::warningHandler()
{
    QStringList seen;
    korrin::WarningDlg::setHandler([&](const QString &title, const QString &text) {
        seen << title << text;
        return 0;
    });
    korrin::WarningDlg::ShowMessageInfo("Hint", "Import failed!");
    korrin::WarningDlg::setHandler({});
    QCOMPARE(seen, QStringList({"Hint", "Import failed!"}));
}

void TstPlatform::shellFindsSetupFileInAnyCase()
{
    QTemporaryDir dir;
    QFile setup(dir.filePath("Setup.xml"));
    QVERIFY(setup.open(QIODevice::WriteOnly));
    setup.close();
    korrin::SetTargetPath(dir.path());
    int argc = 1;
    char name[] = "Quorvel";
    char *argv[] = {name, nullptr};
    vesk::ToolApplicationHull *hull = vesk::ToolApplicationHull::instance();
    QVERIFY(hull->initialize(argc, argv, "setup.xml", "VexmarTool", false));
    QCOMPARE(hull->setupFilePath(), dir.filePath("Setup.xml"));
    QCOMPARE(hull->application(), qApp);
    QVERIFY(hull->startApp());
    hull->distory();
    QVERIFY(QCoreApplication::instance());
    korrin::SetTargetPath(QString());
}

QTEST_MAIN(TstPlatform)
#include "tst_platform.moc"
