#include "GenericDS.h"

#include <QTemporaryDir>
#include <QtTest>

// A project of 20,000 cameras read back through the XML store by index, as
// the project reader walks its camera list.
class BenchGenericDS : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadProject();
    void readCamerasByIndex();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void BenchGenericDS::initTestCase()
{
    korrin::GenericDS root;
    root.CreateASRoot(QStringLiteral("DrovVexmarTool"));
    korrin::GenericDS list = root.CreateChild(QStringLiteral("CameraList"));
    for (int i = 0; i < 20000; ++i) {
        korrin::GenericDS camera = list.CreateChild(QStringLiteral("Camera"));
        for (int field = 0; field < 10; ++field)
            camera.CreateChild(QStringLiteral("Field%1").arg(field)).SetValue(QString::number(i * 10 + field));
    }
    m_path = m_dir.filePath(QStringLiteral("big.xml"));
    QVERIFY(root.SaveXML(m_path));
}

void BenchGenericDS::loadProject()
{
    QBENCHMARK {
        korrin::GenericDS store;
        QVERIFY(store.loadXML(m_path));
    }
}

void BenchGenericDS::readCamerasByIndex()
{
    korrin::GenericDS store;
    QVERIFY(store.loadXML(m_path));
    qint64 sum = 0;
    QBENCHMARK {
        const korrin::GenericDS list = store.GetChildByName(QStringLiteral("CameraList"));
        for (int i = 0; i < list.GetChildrenCount(); ++i) {
            const korrin::GenericDS camera = list.GetChild(i);
            for (int field = 0; field < camera.GetChildrenCount(); ++field)
                sum += camera.GetChild(field).GetValue().toLongLong();
        }
    }
    QVERIFY(sum > 0);
}

QTEST_GUILESS_MAIN(BenchGenericDS)
#include "bench_genericds.moc"
