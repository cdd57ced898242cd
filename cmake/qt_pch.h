// Precompiled header for the folders that use Qt: the heavy, stable Qt includes.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
