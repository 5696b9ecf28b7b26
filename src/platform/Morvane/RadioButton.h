/*
 * Declares a QRadioButton subclass that style sheets can select by class.
 */
#pragma once

#include <QRadioButton>

namespace korrin {

class RadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit RadioButton(QWidget *parent = nullptr);
    ~RadioButton() override;
};

} // namespace korrin
