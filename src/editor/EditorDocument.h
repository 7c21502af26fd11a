#pragma once
// EditorDocument: owns one reference to a Scintilla document of a CodeEditor.
//
// Made by create() (the editor's SCI_CREATEDOCUMENT, reference count 1) and
// released when the handle goes, so a tab's document can be neither leaked
// nor released twice. Move-only. The editor must outlive every handle of its
// documents (DocumentManager drops its tabs before the window's widgets go).
// GUI thread only.
#include "CodeEditor.h"

#include <utility>

class EditorDocument {
public:
    EditorDocument() = default;
    static EditorDocument create(CodeEditor& editor) { return EditorDocument(editor, editor.createDocument()); }

    EditorDocument(EditorDocument&& other) noexcept
        : editor_(std::exchange(other.editor_, nullptr)), document_(std::exchange(other.document_, nullptr)) {}
    EditorDocument& operator=(EditorDocument&& other) noexcept {
        if (this != &other) {
            reset();
            editor_ = std::exchange(other.editor_, nullptr);
            document_ = std::exchange(other.document_, nullptr);
        }
        return *this;
    }
    EditorDocument(const EditorDocument&) = delete;
    EditorDocument& operator=(const EditorDocument&) = delete;
    ~EditorDocument() { reset(); }

    CodeEditor::Document get() const { return document_; }
    explicit operator bool() const { return document_ != nullptr; }

    void reset() {
        if (editor_ && document_) editor_->releaseDocument(document_);
        editor_ = nullptr;
        document_ = nullptr;
    }

private:
    EditorDocument(CodeEditor& editor, CodeEditor::Document document) : editor_(&editor), document_(document) {}

    CodeEditor* editor_ = nullptr;
    CodeEditor::Document document_ = nullptr;
};
