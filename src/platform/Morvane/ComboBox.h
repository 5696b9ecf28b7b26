/*
 * Declares a QComboBox subclass with a meta-object of its own.
 */
#pragma once

#include <QComboBox>

namespace korrin {

class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);
    ~ComboBox() override;
};

} // namespace korrin
