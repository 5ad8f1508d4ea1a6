/*
 * Answers the events a camera module raises, with one procedure for each level of the object tree.
 * The meaning of `data` follows the event: a child's id when one is added or removed, a
 * capability's id when a value changed. Added children are opened under the reporting node, so the
 * tree of MaidNodes grows from the events themselves. Removed ones are only marked here and stay
 * in the tree until CloseGoneChildren runs, because an event can arrive while a call to the module
 * is still under way.
 */
#include <cstdio>

#include "camera/nikon_camera.h"

namespace {

void PrintCapabilityChanged(uint32_t capability) {
    std::printf("The value of Capability(CapID=0x%X) was changed.\n", capability);
}

}  // namespace

// The old entries go first, so none of them outlives a read that fails. Pointers into the node's
// capability list are invalid afterwards.
void NikonCamera::ReReadCapabilities(MaidNode& node) {
    node.capabilities.clear();
    client_.ReadCapabilities(node);
}

void NikonCamera::ModuleEvent(MaidNode& node, uint32_t event, uint32_t data) {
    switch (event) {
        case maid::kEventAddChild:
            // The source has to be open before its children can be enumerated, since the command
            // goes to the object record its node holds. The outcome of the enumeration is not used
            // here, unlike in SourceEvent.
            if (client_.OpenChild(node, data)) {
                if (MaidNode* source = MaidClient::FindChild(node, data)) {
                    client_.EnumerateChildren(source->object.get());
                }
            }
            break;
        case maid::kEventRemoveChild:
            // Runs for whichever child of the module goes; the id is not compared with that of a
            // source in use.
            CameraGone();
            // The module is inside one of our calls: the source goes when that has returned.
            MaidClient::MarkChildGone(node, data);
            break;
        case maid::kEventWarmingUp:
            Message("Event_WarmingUp to Module object is not supported.\n");
            break;
        case maid::kEventWarmedUp:
            Message("Event_WarmedUp to Module object is not supported.\n");
            break;
        case maid::kEventCapChange:
            ReReadCapabilities(node);
            break;
        // Has its own case so that it passes silently and does not reach the message for unknown
        // events.
        case maid::kEventOrphaned:
            break;
        case maid::kEventCapValueChange:
            PrintCapabilityChanged(data);
            break;
        default:
            Message("Detected unknown Event to the Module object.\n");
            break;
    }
}

void NikonCamera::SourceEvent(MaidNode& node, uint32_t event, uint32_t data) {
    switch (event) {
        case maid::kEventAddChild:
            if (client_.OpenChild(node, data)) {
                MaidNode* item = MaidClient::FindChild(node, data);
                // The flag is raised only once the item is open, found in the tree and enumerated;
                // if a step fails it keeps its earlier value.
                if (item != nullptr && client_.EnumerateChildren(item->object.get())) {
                    NikonImageReady = true;
                }
            }
            break;
        case maid::kEventRemoveChild:
            MaidClient::MarkChildGone(node, data);
            break;
        case maid::kEventWarmingUp:
            Message("Event_WarmingUp to Source object is not supported.\n");
            break;
        case maid::kEventWarmedUp:
            Message("Event_WarmedUp to Source object is not supported.\n");
            break;
        case maid::kEventCapChange:
            ReReadCapabilities(node);
            break;
        case maid::kEventOrphaned:
        // A source's value changes pass without a line of output, while the other three procedures
        // print theirs.
        case maid::kEventCapValueChange:
        case maid::kEventIgnored:
            break;
        case maid::kEventAddPreview:
            std::printf("\n\nReceived AddPreviewImage Event.\n PreviewID[0x%08X] is ready.\n\n",
                        data);
            break;
        default:
            Message("Detected unknown Event to the Source object.\n");
            break;
    }
}

void NikonCamera::ItemEvent(MaidNode& node, uint32_t event, uint32_t data) {
    switch (event) {
        case maid::kEventAddChild:
            // The new child is opened but not enumerated: it is the last level, and DataEvent
            // accepts no children.
            client_.OpenChild(node, data);
            break;
        case maid::kEventRemoveChild:
            MaidClient::MarkChildGone(node, data);
            break;
        case maid::kEventWarmingUp:
            Message("Event_WarmingUp to Item object is not supported.\n");
            break;
        case maid::kEventWarmedUp:
            Message("Event_WarmedUp to Item object is not supported.\n");
            break;
        case maid::kEventCapChange:
            ReReadCapabilities(node);
            break;
        case maid::kEventOrphaned:
            break;
        case maid::kEventCapValueChange:
            PrintCapabilityChanged(data);
            break;
        default:
            Message("Detected unknown Event to the Item object.\n");
            break;
    }
}

void NikonCamera::DataEvent(MaidNode& node, uint32_t event, uint32_t data) {
    switch (event) {
        case maid::kEventAddChild:
            Message("Event_AddChild to Data object is not supported.\n");
            break;
        case maid::kEventRemoveChild:
            Message("Event_RemoveChild to Data object is not supported.\n");
            break;
        case maid::kEventWarmingUp:
            Message("Event_WarmingUp to Data object is not supported.\n");
            break;
        case maid::kEventWarmedUp:
            Message("Event_WarmedUp to Data object is not supported.\n");
            break;
        case maid::kEventCapChange:
            node.capabilities.clear();
            // The list is read here and not through ReReadCapabilities, which drops the result:
            // the line is printed only when the read succeeded.
            if (client_.ReadCapabilities(node)) PrintCapabilityChanged(data);
            break;
        case maid::kEventOrphaned:
            Message("Event_OrphanedChildren to Data object is not supported.\n");
            break;
        case maid::kEventCapValueChange:
            PrintCapabilityChanged(data);
            break;
        default:
            Message("Detected unknown Event to the Data object.\n");
            break;
    }
}
