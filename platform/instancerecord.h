#pragma once

#include <QList>
#include <QString>

// Each running instance of the program keeps a record of the working files
// it has made (working pictures, partial videos) in the user's runtime
// folder, so that what an instance killed outright leaves behind is removed
// by the next start. An instance holds a lock on its record for as long as
// its process lives; the lock ends with the process however it ends, so a
// record whose lock can be taken belongs to an instance that no longer runs,
// whatever process now has its number.

// What a working file was when it was made: a later file of that name, or
// one reached by another way, is not the instance's to remove.
struct RecordedFile
{
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    // Birth time in nanoseconds, which tells a file from a later one that got
    // the same inode; 0 where the file system keeps none.
    quint64 born = 0;
    quint64 folderDevice = 0;
    quint64 folderInode = 0;
};

// The file at path as it stands now (not followed when it is a link); false
// when it cannot be looked at.
bool IdentifyRecordedFile(const QString &path, RecordedFile *file);

// Removes what instances that no longer run left behind, then starts this
// instance's record. Call once at start; later calls do nothing.
void StartInstanceRecord();
// Writes this instance's record anew, all at once, naming these files; before
// StartInstanceRecord they are kept for it to write.
void UpdateInstanceRecord(const QList<RecordedFile> &files);
// Removes this instance's record and lets go of its lock: for an instance
// that is ending, after it has removed its working files.
void EndInstanceRecord();
