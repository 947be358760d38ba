/*
 * Wraps a SetupHost so that each change is first made through the host and then recorded as an
 * Undo entry; makeShortcut records its entry before the call instead. rollback walks these entries
 * latest first and keeps going past failures. commit deletes only the files put aside under backup
 * names. Both end by clearing all state, so the Transaction can be used again for the next step.
 */
#include "installer/core/transaction.h"

#include <exception>

namespace zolvan::installer {

// The target with a fixed suffix added. putInPlace works out the same name again, so the two must
// agree.
std::string temporaryName(const std::string &target) {
    return target + std::string(setup::kTemporarySuffix);
}

std::string backupName(const std::string &target) {
    return target + std::string(setup::kBackupSuffix);
}

bool Transaction::createFolder(const std::string &path) {
    // A folder that appeared meanwhile is not recorded, so a rollback never removes it.
    if (!host_.createFolder(path)) {
        return false;
    }
    journal_.push_back({Undo::Kind::RemoveFolder, path, {}, {}, {}});
    return true;
}

void Transaction::hold(const std::string &folder) {
    host_.hold(folder);
    // Recorded after any createFolder for this folder, so the reversed walk lets go of a folder
    // before trying to remove it.
    journal_.push_back({Undo::Kind::LetGo, folder, {}, {}, {}});
}

void Transaction::writeTemporary(setup::PayloadItem item, const std::string &target,
                                 FilePlace place) {
    const std::string temporary = temporaryName(target);
    host_.writePayload(item, temporary, target, place);
    // Recorded only after the write succeeds; a failed write leaves nothing behind to delete.
    journal_.push_back({Undo::Kind::DeleteFile, temporary, {}, {}, {}});
}

void Transaction::putInPlace(const std::string &target) {
    // moveFile never replaces a file, so an existing target must move aside first.
    if (host_.exists(target)) {
        const std::string aside = backupName(target);
        host_.moveFile(target, aside);
        journal_.push_back({Undo::Kind::Move, aside, target, {}, {}});
        asides_.push_back(aside);
    }
    const std::string temporary = temporaryName(target);
    // For target X the journal now reads: delete temporary, move backup to X, move X to temporary.
    // Rollback runs that backwards: X becomes the temporary again, the backup becomes X, and the
    // temporary is deleted.
    host_.moveFile(temporary, target);
    journal_.push_back({Undo::Kind::Move, target, temporary, {}, {}});
}

void Transaction::placeNewFile(setup::PayloadItem item, const std::string &target,
                               FilePlace place) {
    // An existing file is kept as it is; nothing is written or recorded.
    if (host_.exists(target)) {
        return;
    }
    writeTemporary(item, target, place);
    putInPlace(target);
}

void Transaction::setValue(const std::string &key, const std::string &name,
                           const std::string &text) {
    if (!host_.keyExists(key)) {
        host_.createKey(key);
        // Recorded before the value's entry, so during rollback the value is undone while its key
        // still exists, and then the key goes.
        journal_.push_back({Undo::Kind::DeleteKey, key, {}, {}, {}});
    }
    // Read before writing, so the undo puts back the earlier type and bytes, or deletes a value
    // that was not there before.
    const std::optional<StoredValue> old = host_.readValue(key, name);
    host_.setValue(key, name, text);
    journal_.push_back(
        {old ? Undo::Kind::RestoreValue : Undo::Kind::DeleteValue, key, name, old, {}});
}

void Transaction::makeShortcut(const AnsiShortcutCall &call) {
    const std::string file = host_.shortcutFile(call);
    // True only the first time this file is seen. A second call for the same file, such as the
    // other desktop spelling, records nothing, so rollback restores the bytes from before the
    // first call.
    if (shortcutsMade_.insert(file).second) {
        // Journalled first: a library that fails may have written the file
        // partly.
        if (const std::optional<std::string> old = host_.readFile(file)) {
            journal_.push_back({Undo::Kind::RestoreFile, file, {}, {}, *old});
        } else {
            journal_.push_back({Undo::Kind::DeleteFile, file, {}, {}, {}});
        }
    }
    host_.makeShortcut(call);
}

std::vector<std::string> Transaction::commit() {
    std::vector<std::string> stayed;
    for (const std::string &aside : asides_) {
        // A failed delete is collected, not thrown: the new files are already in place and stay
        // committed.
        try {
            host_.deleteFile(aside);
        } catch (const std::exception &) {
            stayed.push_back(aside); // a replaced program still running
        }
    }
    // Clearing the journal here means a later rollback undoes nothing from this step.
    journal_.clear();
    asides_.clear();
    shortcutsMade_.clear();
    return stayed;
}

std::vector<std::string> Transaction::rollback() {
    std::vector<std::string> left;
    for (auto undo = journal_.rbegin(); undo != journal_.rend(); ++undo) {
        // Each undo has its own try, so one failure does not stop the remaining entries from being
        // undone.
        try {
            switch (undo->kind) {
            case Undo::Kind::RemoveFolder:
                host_.removeFolder(undo->path);
                break;
            case Undo::Kind::LetGo:
                host_.letGo();
                break;
            case Undo::Kind::DeleteFile:
                host_.deleteFile(undo->path);
                break;
            case Undo::Kind::Move:
                host_.moveFile(undo->path, undo->other);
                break;
            case Undo::Kind::DeleteKey:
                host_.deleteKey(undo->path);
                break;
            case Undo::Kind::DeleteValue:
                host_.deleteValue(undo->path, undo->other);
                break;
            case Undo::Kind::RestoreValue:
                // `value` is set here, because a RestoreValue entry is only recorded when an old
                // value was read.
                host_.restoreValue(undo->path, undo->other, *undo->value);
                break;
            case Undo::Kind::RestoreFile:
                host_.restoreFile(undo->path, undo->bytes);
                break;
            }
        } catch (const std::exception &failure) {
            left.push_back(failure.what());
        }
    }
    journal_.clear();
    asides_.clear();
    shortcutsMade_.clear();
    return left;
}

} // namespace zolvan::installer
