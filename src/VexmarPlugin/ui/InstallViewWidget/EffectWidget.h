#pragma once

#include <QWidget>

class QLabel;

namespace Ui {
class QEffectWidget;
}

// The pixel-density legend floating over the side view: one colour swatch and
// name per density zone.
class EffectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EffectWidget(QWidget *parent = nullptr);
    ~EffectWidget() override;

private:
    void initLegend();
    static void fitTextWidth(QLabel *label);

    Ui::QEffectWidget *ui;
};
