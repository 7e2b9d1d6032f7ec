#!/usr/bin/perl
# singleflags.pl AFF DIC OUTAFF OUTDIC: writes a copy of a Hunspell dictionary whose flags are
# single bytes, for Hunspell's unmunch, which reads no other flag type: FLAG long, num and
# UTF-8 flags and AF aliases become one byte each, the same byte wherever the flag stands
# (rule headers and lines, continuation classes, dictionary lines, the directives that name a
# flag). The dictionary's morphological fields are cut off where Hunspell cuts them, since
# unmunch would read them as flags. Refuses (status 1) when more flags are used than bytes fit.
use strict;
use warnings;

@ARGV == 4 or die "usage: singleflags.pl AFF DIC OUTAFF OUTDIC\n";
my ($affpath, $dicpath, $outaff, $outdic) = @ARGV;

sub slurp {
  my ($path) = @_;
  open(my $fh, '<:raw', $path) or die "singleflags.pl: $path: $!\n";
  my @lines = <$fh>;
  close $fh;
  s/\r?\n\z// for @lines;
  return @lines;
}

my @aff = slurp($affpath);
$aff[0] =~ s/^\xEF\xBB\xBF// if @aff;
my ($mode, @aliases) = ('char');
my $afcount = 0;  # the first AF line holds the count
for (@aff) {
  $mode = lc($1) if /^FLAG\s+(\S+)/;
  next unless /^AF\s+(\S+)/;
  push @aliases, $1 if $afcount++;
}

# The flags of a field, in the file's flag type.
sub split_flags {
  my ($field) = @_;
  return () if $field eq '';
  if (@aliases && $field =~ /^\d+$/) {
    return () if $field < 1 || $field > @aliases;
    return split_flags_of($aliases[$field - 1]);
  }
  return split_flags_of($field);
}

sub split_flags_of {
  my ($field) = @_;
  if ($mode eq 'long') { return $field =~ /(..?)/gs; }
  # Hunspell reads each number as far as its digits go ("17X" is 17).
  if ($mode eq 'num') { return map { /^(\d+)/ ? $1 + 0 : () } split /,/, $field; }
  if ($mode eq 'utf-8') {
    my $text = $field;
    utf8::decode($text);
    return map { my $c = $_; utf8::encode($c); $c } split //, $text;
  }
  return split //, $field;
}

# Bytes that a flag may become: printable ASCII but the characters that Hunspell's files read
# otherwise, then the bytes above 127.
my @free = grep { my $c = chr($_); $c !~ m{[/\\#\s]} } (33 .. 126, 128 .. 255);
my %byte;
sub rename_flag {
  my ($f) = @_;
  return $f if $mode eq 'char' && !@aliases;
  unless (exists $byte{$f}) {
    die "singleflags.pl: more than " . scalar(@free) . " flags\n" if keys(%byte) == @free;
    $byte{$f} = chr($free[keys %byte]);
  }
  return $byte{$f};
}
sub rename_field { return join '', map { rename_flag($_) } split_flags($_[0]); }

# Directives whose one argument is a flag.
my %flagdirective = map { $_ => 1 } qw(NEEDAFFIX PSEUDOROOT CIRCUMFIX FORBIDDENWORD KEEPCASE ONLYINCOMPOUND NOSUGGEST
  SUBSTANDARD WARN FORCEUCASE LEMMA_PRESENT COMPOUNDFLAG COMPOUNDBEGIN COMPOUNDMIDDLE COMPOUNDEND COMPOUNDLAST
  COMPOUNDFIRST COMPOUNDPERMITFLAG COMPOUNDFORBIDFLAG COMPOUNDROOT);

open(my $oa, '>:raw', $outaff) or die "singleflags.pl: $outaff: $!\n";
for my $line (@aff) {
  my @f = split /[ \t]+/, $line;
  next if @f && ($f[0] eq 'FLAG' || $f[0] eq 'AF' || $f[0] eq 'COMPOUNDRULE');
  if (@f >= 2 && $flagdirective{$f[0]}) {
    $line = "$f[0] " . rename_flag($f[1]);
  } elsif (@f >= 4 && ($f[0] eq 'PFX' || $f[0] eq 'SFX')) {
    $f[1] = rename_flag($f[1]);
    my $header = @f == 4 && $f[2] =~ /^[YN]$/ && $f[3] =~ /^\d+$/;
    if (!$header && $f[3] =~ m{^(.*?)/(.*)$}) {
      my ($add, $cont) = ($1, $2);
      $f[3] = "$add/" . rename_field($cont);
    }
    # A rule without a condition has the condition "." (for unmunch, which needs one).
    push @f, '.' if !$header && @f == 4;
    $line = join ' ', @f;
  }
  print $oa "$line\n";
}
close $oa;

open(my $od, '>:raw', $outdic) or die "singleflags.pl: $outdic: $!\n";
my $first = 1;
for my $line (slurp($dicpath)) {
  if ($first) {
    $first = 0;
    print $od "$line\n";
    next;
  }
  $line =~ s/\t.*//;
  $line =~ s/ +[^ ][^ ]:.*//;
  # The word ends at the first slash that is not escaped and not the line's first character.
  if ($line =~ m{^(.+?)(?<!\\)/(.*)$}) {
    $line = "$1/" . rename_field($2);
  }
  print $od "$line\n";
}
close $od;
