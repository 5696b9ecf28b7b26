#include "CameraInfoModel.h"
#include "LargeCatalogue.h"
#include "MedianRun.h"
#include "BenchOffscreen.h"
#include "MutilColumnFilterProxyModel.h"

#include <QtTest>

#include <memory>

// The camera chooser's model and proxy over a catalogue far larger than the
// shipped one: 10,000 cameras and 2,000 lenses.

namespace {

QRegExp keywordPattern(const QString &text)
{
    return QRegExp(text, Qt::CaseInsensitive, QRegExp::FixedString);
}

// One filter of the proxy set to one of two values in turn.
enum class Filter { Keyword, Kind, Focal, Resolution };

void setFilter(MutilColumnFilterProxyModel &proxy, Filter filter, bool first)
{
    switch (filter) {
    case Filter::Keyword:
        proxy.setKeywordFilter(keywordPattern(first ? "ipc-b12" : "analog"));
        break;
    case Filter::Kind:
        proxy.setShapeIdFilter(first ? -1 : CommonCamera);
        break;
    case Filter::Focal:
        proxy.setFocalLengthFilter(first ? 4 : 12);
        break;
    case Filter::Resolution:
        proxy.setResolutionFilter(first ? "1920*1080" : QString());
        break;
    }
    // As the chooser has every row judged again.
    proxy.applyFilters();
}

} // namespace

Q_DECLARE_METATYPE(Filter)

class BenchModels : public QObject
{
    Q_OBJECT

private slots:
    void firstFill();
    void refill();
    void filterChange_data();
    void filterChange();
};

// An empty model filled, as the chooser does when the panel is built.
void BenchModels::firstFill()
{
    const QVector<CameraItem> cameras = LargeCatalogue::cameras();
    const QVector<LensItem> lenses = LargeCatalogue::lenses();
    std::unique_ptr<CameraInfoModel> model;
    MedianRun::report([&](int) { model.reset(new CameraInfoModel); },
                      [&](int) { model->setCameraAndLensItems(cameras, lenses); });
    QCOMPARE(model->rowCount(), LargeCatalogue::kCameraCount);
}

// A filled model filled again under its proxy: the old rows go first.
void BenchModels::refill()
{
    const QVector<CameraItem> cameras = LargeCatalogue::cameras();
    const QVector<LensItem> lenses = LargeCatalogue::lenses();
    CameraInfoModel model;
    model.setCameraAndLensItems(cameras, lenses);
    MutilColumnFilterProxyModel proxy;
    proxy.setShapeIdFilter(-1);
    proxy.setLensItems(lenses);
    proxy.setSourceModel(&model);
    MedianRun::report([](int) {}, [&](int) { model.setCameraAndLensItems(cameras, lenses); });
    QCOMPARE(model.rowCount(), LargeCatalogue::kCameraCount);
}

void BenchModels::filterChange_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::newRow("keyword") << Filter::Keyword;
    QTest::newRow("kind") << Filter::Kind;
    QTest::newRow("focal") << Filter::Focal;
    QTest::newRow("resolution") << Filter::Resolution;
}

// One filter changed and every row judged again; the two values alternate so
// that each sample is a real change.
void BenchModels::filterChange()
{
    QFETCH(Filter, filter);
    const QVector<LensItem> lenses = LargeCatalogue::lenses();
    CameraInfoModel model;
    model.setCameraAndLensItems(LargeCatalogue::cameras(), lenses);
    MutilColumnFilterProxyModel proxy;
    proxy.setShapeIdFilter(-1);
    proxy.setLensItems(lenses);
    proxy.setFocalTolerance(1.05f);
    proxy.setSourceModel(&model);

    setFilter(proxy, filter, true);
    const int first = proxy.rowCount();
    setFilter(proxy, filter, false);
    QVERIFY(proxy.rowCount() != first);

    // Reading the row count makes the proxy finish its work.
    MedianRun::report([](int) {}, [&](int run) {
        setFilter(proxy, filter, run % 2 == 0);
        QVERIFY(proxy.rowCount() >= 0);
    }, 41);
}

QTEST_MAIN(BenchModels)
#include "bench_models.moc"
