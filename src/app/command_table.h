#pragma once

class Workspace;

// A command that the view hands to the workspace.
struct ViewCommand {
    int id;
    // The workspace operation; null while it does not exist yet.
    void (*run)(Workspace&);
    // Null: always enabled.
    bool (*enabled)(const Workspace&);
    // Null: never checked.
    bool (*checked)(const Workspace&);
};

// The view command with `id`, or null for commands the window handles or nobody does.
const ViewCommand* FindViewCommand(int id);
