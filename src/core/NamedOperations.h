#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Operations an owner offers by name, for the confirm dialog to call back.
class NamedOperations {
  public:
    void add(std::string name, std::function<void()> op) {
        ops_.emplace_back(std::move(name), std::move(op));
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // An unknown name is a programming error: it stops the program with the name.
    void call(std::string_view name) const;
    const std::function<void()>* find(std::string_view name) const {
        for (const auto& [n, op] : ops_)
            if (n == name) return &op;
        return nullptr;
    }

  private:
    std::vector<std::pair<std::string, std::function<void()>>> ops_;
};

class ConfirmOwner;

// A dialog that calls back the owner that opened it: it is told when that owner goes.
class OwnedDialog {
  public:
    // Closes the dialog if it is still this owner's, and forgets the owner.
    virtual void ownerGone(const ConfirmOwner& owner) = 0;

  protected:
    ~OwnedDialog() = default;
};

// Anything that opens the confirm dialog. When it goes, it closes the dialogs it opened,
// so that no dialog is left to call an owner that is gone.
class ConfirmOwner {
  public:
    ConfirmOwner() = default;
    ConfirmOwner(const ConfirmOwner&) = delete;
    ConfirmOwner& operator=(const ConfirmOwner&) = delete;
    virtual ~ConfirmOwner();
    const NamedOperations& operations() const { return operations_; }
    // Whether the back key on a question calls this cancel operation rather than only
    // closing it: for questions the player must answer.
    bool backKeyCancels(std::string_view fnCancel) const {
        for (const std::string& n : backKeyCancels_)
            if (n == fnCancel) return true;
        return false;
    }
    // From the dialog: it now calls back this owner, or no longer does.
    void dialogOpened(OwnedDialog& dialog);
    void dialogLeft(const OwnedDialog& dialog);

  protected:
    NamedOperations operations_;
    std::vector<std::string> backKeyCancels_;

  private:
    std::vector<OwnedDialog*> dialogs_;
};

// Stops the program when an owner lacks a named operation (empty names are fine).
void requireOperation(const ConfirmOwner& owner, std::string_view name);
