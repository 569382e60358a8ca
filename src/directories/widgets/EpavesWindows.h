#pragma once
// The windows of the wreck directory (layouts "Epaves": EpavesList.ui, EpavesEdit.ui,
// EpavesSynthesis.ui), made for a document by its type's window factory.
namespace tav {
class Document;
}
class ListWindows;

// Makes and binds the windows of a RepEpaves; null for another document.
ListWindows* makeEpavesWindows(tav::Document* document);
