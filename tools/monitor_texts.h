#pragma once
// The bus monitor's own texts, from the program's string table (res/), by
// their ids there. A text with %1, %2 ... takes its arguments in that order.

#include <initializer_list>
#include <string>

enum class MonitorText : int {
    Title = 31100,
    SdaStuckLow,
    SdaNotFollowing,
    ClocksSdaFreed,
    ClocksSdaStillLow,
    ByteWithoutNinthClock,
    EventsDropped,
    NoRecordingYet,
    NoRecording,
    SaveFailed,
    SaveFailedReason,
    NoSuchFolder,
    NoPermission,
    DiskFull,
    IsAFolder,
    Cursor,
    ZoomIn,
    ZoomInTip,
    ZoomOut,
    ZoomOutTip,
    FitAll,
    Follow,
    SaveVcd,
    Clear,
    EventList,
    VcdFilter,
    SaveList,
    ListFilter,
    Transactions,
    Events,
    ShowIdleStops,
    OnlyNak,
    AddressFilter,
    AllAddresses,
    Search,
    SearchNext,
    SearchPrevious,
    SearchNotFound,
    MarkerA,
    MarkerB,
    Markers,
    Capacity,
    IdleStretch,
    ColumnTime,
    ColumnDelta,
    ColumnKind,
    ColumnAddress,
    ColumnDirection,
    ColumnData,
    ColumnAck,
    ColumnMeaning,
    ReadFrom,
    PageWrite,
    AddressWriteOnly,
    WritePolls,
    Unknown,
    ListHeader,
    UnknownLevels,
};

// The text as the string table holds it.
std::string MonitorString(MonitorText id);
// The text with %1, %2 ... replaced by args.
std::string MonitorFormat(MonitorText id, std::initializer_list<std::string> args);
// A count with its thousands apart: "912 345".
std::string MonitorCountText(unsigned long long count);
