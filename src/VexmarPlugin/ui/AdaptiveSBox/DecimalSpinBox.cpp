#include "DecimalSpinBox.h"

#include <QLocale>

DecimalSpinBox::DecimalSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

DecimalSpinBox::~DecimalSpinBox() = default;

QValidator::State DecimalSpinBox::validate(QString &text, int &pos) const
{
    // Rewriting the text here shows the separator as the locale's decimal
    // point while the user types; the length, and so pos, stays the same.
    const QLocale shownLocale = locale();
    text = withDecimalPoint(text, shownLocale.decimalPoint());
    const QString group = shownLocale.groupSeparator();
    if (!group.isEmpty() && group != QString(shownLocale.decimalPoint()) && text.contains(group))
        return QValidator::Invalid;
    return QDoubleSpinBox::validate(text, pos);
}

double DecimalSpinBox::valueFromText(const QString &text) const
{
    return QDoubleSpinBox::valueFromText(withDecimalPoint(text, locale().decimalPoint()));
}

void DecimalSpinBox::fixup(QString &text) const
{
    text = withDecimalPoint(text, locale().decimalPoint());
    QDoubleSpinBox::fixup(text);
}

QString DecimalSpinBox::withDecimalPoint(const QString &text, QChar decimalPoint)
{
    QString result = text;
    for (QChar &c : result) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            c = decimalPoint;
    }
    return result;
}
