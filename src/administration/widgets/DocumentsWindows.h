#pragma once
// The windows of the personal documents register (layouts "Documents": DocumentsList.ui,
// DocumentsEdit.ui with the scanned copy's picture well, DocumentsSynthesis.ui), made for a
// document by its type's window factory.
namespace tav {
class Document;
}
class ListWindows;

// Makes and binds the windows of a DiversDocuments; null for another document.
ListWindows* makeDocumentsWindows(tav::Document* document);
