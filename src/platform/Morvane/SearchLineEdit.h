/*
 * Declares a QLineEdit subclass that style sheets can select by class.
 */
#pragma once

#include <QLineEdit>

namespace korrin {

class SearchLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchLineEdit(QWidget *parent = nullptr);
    ~SearchLineEdit() override;
};

} // namespace korrin
