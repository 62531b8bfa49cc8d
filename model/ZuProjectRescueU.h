#pragma once
// A project whose file vanished, or was replaced by another file, while it was open keeps the writer's
// text: the connection still reads the old file, so it is copied (online backup) into a file the writer
// chooses and the project goes on there. A file that came back at its path as this project, as this
// connection last saved it (the same save token, nothing changed since), is simply taken up again;
// another version of the project there (edited elsewhere and put back by a sync client, or written over
// the open file in place) is never saved over: ours goes into a new file beside it.
class TZuProject;

enum class TZuRescueMoment { Save, Close, Resume };

enum class TZuRescueResult {
    InPlace,      // the file is where it was: nothing changed
    Moved,        // the connection is open on the project's (new) file: pending edits go there next
    KeptUnsaved,  // the writer declined: the project stays open and unsaved
    Discard,      // on closing, the writer chose to close without saving
};

// Checks the project's file before a save or at resume and, when it is gone or replaced, asks; a file
// that may not be changed (read-only, on read-only media) is offered a new file the same way.
TZuRescueResult EnsureProjectFile(TZuProject* Project, TZuRescueMoment Moment);
