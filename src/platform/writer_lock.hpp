#pragma once
// Whether the run that made a temporary still lives, told the same way in every PID namespace:
// the maker of each temporary a later run may remove holds a lock on it (an open file
// description lock, fcntl(2)'s F_OFD_SETLK) from the moment it is made for as long as any
// descriptor of that open lives, and the kernel lets the lock go when the maker ends, however
// it ends and whatever its process id. A run that finds such a file judges it by asking for a
// lock of its own: refused, its maker lives; taken, it is a dead run's. A process id would say
// neither: it names nothing in another namespace (a container sharing the home folder), and
// in a namespace of its own every run is process 1.

namespace harbrix::platform {

// What the maker's lock on a file it has just made gives.
enum class MakerLock {
    // Held until the last descriptor of this open of the file is closed.
    Held,
    // The file system keeps no such locks (or would not give one): no other run can judge the
    // file either, so every one of them leaves it alone.
    Unsupported,
};

// Takes the maker's lock on the file it has just made, open for writing on `fd`. A run that
// judged the file a dead one's in the moment before (made, not locked yet) holds it while it
// removes it: this waits for that, so that the caller, asking then whether its name still names
// the file, finds it gone and makes another rather than write into a file with no name.
MakerLock lock_as_maker(int fd);

// Whether the file open for reading on `fd` is a dead run's: its lock is taken here, so that a
// maker that made the file a moment ago and locks it only now waits until the caller has
// removed it and closed every descriptor of this open. False where a live maker holds it, and
// where the file system cannot say (no locks there: the file's state cannot be known).
bool lock_if_left(int fd);

}  // namespace harbrix::platform
