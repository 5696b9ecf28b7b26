#pragma once

#include "FocuslessDelegate.h"
#include "VexmarStruct.h"

#include <QFont>
#include <QHash>
#include <QModelIndex>

// Paints a camera list row as three lines (number and model, focal length
// and sensor, resolution) and turns the view's tooltip requests into the
// list's own tooltip.
class CameraListDelegate : public FocuslessDelegate
{
    Q_OBJECT

public:
    explicit CameraListDelegate(QObject *parent = nullptr);
    ~CameraListDelegate() override;

    void setMeasureSystem(MeasureSystem measureSystem);
    MeasureSystem measureSystem() const { return m_measureSystem; }

    // The three lines' texts of a row, as painted before they are elided to
    // its width (a catalogue text cut to what a line shows); the sensor text
    // is empty when the row does not show it.
    QString titleText(const CameraAndLensGroup &group) const;
    QString focalText(const CameraAndLensGroup &group) const;
    QString sensorText(const CameraAndLensGroup &group) const;
    QString resolutionText(const CameraAndLensGroup &group) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void signalShowTooltip(QModelIndex index);
    void signalHideTooltip();

private:
    // A line elided to a width, measured once while the font stays: picks and
    // deletions repaint rows whose texts have not changed.
    QString elided(const QFont &font, const QString &text, int width) const;

    MeasureSystem m_measureSystem = Metric;
    mutable QFont m_elidedFont;
    mutable QHash<QString, QString> m_elided;
};
