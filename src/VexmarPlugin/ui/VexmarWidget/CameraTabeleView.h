#pragma once

#include "TableView.h"

// The camera table of the chooser and of the camera list's preview. Rows are
// tall picture rows, so alternating colours would only add noise; every
// other setting is made by the owner of the view.
class CameraTabeleView : public korrin::TableView
{
    Q_OBJECT
public:
    explicit CameraTabeleView(QWidget *parent = nullptr);
    ~CameraTabeleView() override;

    // The option the view hands its delegates when it sizes a column.
    QStyleOptionViewItem cellOption() const { return viewOptions(); }
};
