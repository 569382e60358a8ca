#pragma once
// The windows of the rebreather servicing log (layouts "Rebreather"), the compressor
// maintenance log ("Compresseur") and the budget forecast ("Budget"): each a list, an edit
// and a synthesis window, made for a document by its type's window factory.
namespace tav {
class Document;
}
class ListWindows;

// Each makes and binds the windows of a document of its class; null for another document.
ListWindows* makeRebreatherWindows(tav::Document* document);
ListWindows* makeCompresseurWindows(tav::Document* document);
ListWindows* makeBudgetWindows(tav::Document* document);
