#pragma once

class TagEditing;

// The tag editor's window as the commands see it: shows an editing, read
// already, modally, and returns when the user has closed it.
class TagEditorView {
public:
    virtual ~TagEditorView() = default;
    virtual void show(TagEditing& editing) = 0;
};
