#pragma once
// The windows of the consumables inventory (layouts "Consommables": ConsommablesList.ui,
// ConsommablesEdit.ui, ConsommablesSynthesis.ui), made for a document by its type's window
// factory.
namespace tav {
class Document;
}
class ListWindows;

// Makes and binds the windows of an InvConso; null for another document.
ListWindows* makeConsommablesWindows(tav::Document* document);
