#pragma once

#include <QDoubleSpinBox>

// A spin box for decimal numbers that takes both the comma and the point as
// the decimal point, whatever the locale: a separator that is not the
// locale's decimal point would otherwise be read as a thousands separator
// and dropped ("4,5" read as 45). The typed separator is shown as the
// locale's decimal point; a thousands separator is never accepted, since no
// box holds a number that needs one.
class DecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget *parent = nullptr);
    ~DecimalSpinBox() override;

    QValidator::State validate(QString &text, int &pos) const override;
    double valueFromText(const QString &text) const override;
    void fixup(QString &text) const override;

    // The text with every comma and point turned into decimalPoint.
    static QString withDecimalPoint(const QString &text, QChar decimalPoint);
};
