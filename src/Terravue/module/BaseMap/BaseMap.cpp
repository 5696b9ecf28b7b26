/*
 * Only hands the parent to QWidget; derived classes supply the map behaviour.
 */
#include "BaseMap.h"

BaseMap::BaseMap(QWidget *parent)
    : QWidget(parent)
{
}

BaseMap::~BaseMap() = default;
