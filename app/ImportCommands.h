#pragma once
// Driver commands of the own-song import: the open file browser's state (folder, roots, each row
// with its title, file path and the object path a click takes, the confirmation text, the running
// import's progress), the own songs with their tempo and first beat, newest first, and a wait in real time, without frames, for the import's worker to finish.
class ImportCommands {
  public:
    static void Register();  // "import", "import wait SECONDS"
};
