#pragma once

#include <QByteArray>
#include <QString>

// Which files the program takes in: the open dialogs' filter and the checks
// made on a chosen or dropped file. These look into the file (its picture
// kind, its audio), so they sit above the plain file functions.

// The open dialogs' filter: display texts and pattern lists, each ended by a
// NUL, the whole ended by an empty text. kind picks the entry shown first.
QByteArray BuildOpenFilter(int kind);
int IsOpenableFile(const QString &path);
int IsPictureFile(const QString &path);
int IsAudioFile(const QString &path);
