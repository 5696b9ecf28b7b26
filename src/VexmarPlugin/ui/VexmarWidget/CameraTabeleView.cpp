/*
 * Turns off alternating row colours on top of the base table view.
 */
#include "CameraTabeleView.h"

CameraTabeleView::CameraTabeleView(QWidget *parent)
    : korrin::TableView(parent)
{
    setAlternatingRowColors(false);
}

CameraTabeleView::~CameraTabeleView() = default;
