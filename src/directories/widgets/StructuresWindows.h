#pragma once
// The windows of the dive-structure address book (layouts "Structures": StructuresList.ui,
// StructuresEdit.ui, StructuresSynthesis.ui), made for a document by its type's window factory.
namespace tav {
class Document;
}
class ListWindows;

// Makes and binds the windows of an AdressesStruct; null for another document.
ListWindows* makeStructuresWindows(tav::Document* document);
