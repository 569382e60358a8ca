#pragma once
// The windows of the equipment inventory (layouts "Materiel": MaterielList.ui, MaterielEdit.ui,
// MaterielSynthesis.ui), made for a document by its type's window factory. Rows of its list are
// moved by dragging them within the list.
namespace tav {
class Document;
}
class ListWindows;

// Makes and binds the windows of an InvMateriel; null for another document.
ListWindows* makeMaterielWindows(tav::Document* document);
